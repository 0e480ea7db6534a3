#pragma once

#include <functional>
#include <string>

#include "economy/item.h"
#include "platform/notification.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace ui {

/// One owned item on the equipment page, with the marker of the equipped one. A tap on a row
/// that is not equipped raises `OnItemSelected`; the page does the equipping.
class EquipListItem final : public platform::Component {
public:
    using SelectionCallback = std::function<void(EquipListItem&, const economy::Item&)>;

    platform::Handle<platform::Text> itemName;
    platform::Handle<platform::Text> itemDescription;
    platform::Handle<platform::Text> itemQuantity;
    platform::Handle<platform::Image> itemImage;
    platform::Handle<platform::Button> equipButton;
    platform::Handle<platform::GameObject> equippedHolder;

    platform::Notification<EquipListItem&, const economy::Item&> OnItemSelected;

    /// Stores the item, fills the row and binds `selectionCallback` and the button, once each.
    void SetUI(const economy::Item& item, SelectionCallback selectionCallback);
    void SelectItem();
    void DeselectItem();
    /// The row's tap handler.
    void Tap();

    bool isSelected() const { return isSelected_; }
    const std::string& itemId() const { return itemId_; }

    void OnDestroy() override;

private:
    void Fill(const economy::Item& item);

    std::string itemId_;
    bool isSelected_ = false;
    platform::Subscription selection_;
    platform::Subscription click_;
};

}  // namespace ui
