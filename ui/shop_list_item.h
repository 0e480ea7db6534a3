#pragma once

#include <string>
#include <string_view>

#include "economy/item.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace ui {

/// One item row of the shop: picture, name, description, price with its currency icon and the
/// buy button. A weapon asks for confirmation and shows as owned once bought; a consumable is
/// bought with one tap, again and again.
class ShopListItem final : public platform::Component {
public:
    platform::Handle<platform::Text> itemName;
    platform::Handle<platform::Text> itemDescription;
    platform::Handle<platform::Text> itemCost;
    platform::Handle<platform::Text> itemOwned;
    platform::Handle<platform::Image> itemImage;
    platform::Handle<platform::Image> currencyIcon;
    platform::Handle<platform::Button> purchaseButton;
    platform::Handle<platform::GameObject> purchasedOverlay;
    /// Opacity (of 255) of an owned weapon's picture.
    float purchasedAlpha = 110.0f;

    void SetUI(const economy::Item& item);
    /// Fills the row from the item and the saved ownership.
    void UpdateItemUI();
    const std::string& itemId() const { return itemId_; }

    /// Buys one unit of `itemId`. `row` is the row that asked; it is refilled only while it
    /// still exists (a rebuild may have replaced it, for instance while a popup was open).
    static void BuyNow(const std::string& itemId, platform::Handle<ShopListItem> row);
    /// Asks to confirm a weapon's purchase in the purchase popup.
    static void Confirm(const std::string& itemId, platform::Handle<ShopListItem> row);
    static void ShowInsufficientFunds();

private:
    std::string itemId_;
    platform::Subscription click_;
};

}  // namespace ui
