/*
 * Fills one shop row from the inventory and carries a tap on its button through to a purchase.
 * UpdateItemUI looks the item up by the stored id and binds the button: a consumable goes straight
 * to BuyNow, while other items go through Confirm, whose popup calls BuyNow when accepted. Both
 * steps run ItemToBuy, so the conditions are tested again on acceptance and not only when the
 * popup opens. The purchase path is static and works from an id and a row handle, so a purchase
 * can finish after its row has gone.
 */
#include "ui/shop_list_item.h"

#include "audio/sound_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "ui/floating_text_manager.h"
#include "ui/popup_factory.h"

namespace ui {
namespace {

using economy::InventoryManager;

// An empty icon name gives no sprite, without trying to load one.
const platform::Sprite* CurrencySprite(const InventoryManager& inventory,
                                       const economy::Item& item) {
    const std::string& icon = inventory.GetCurrencyIcon(item.currency);
    return icon.empty() ? nullptr : platform::Sprites::Load(icon);
}

const platform::Sprite* ItemSprite(const economy::Item& item) {
    return item.sprite.empty() ? nullptr : platform::Sprites::Load(item.sprite);
}

// The item to buy now, or nullptr: unknown, a weapon already owned (accepted twice, from two
// popups, it is never charged again), or too dear, which the insufficient-funds popup says.
const economy::Item* ItemToBuy(InventoryManager* inventory, const std::string& itemId) {
    // A missing inventory also ends up as a null item, so the next test returns before `inventory`
    // is used.
    const economy::Item* item = inventory ? inventory->GetItemById(itemId) : nullptr;
    if (item == nullptr || (inventory->IsItemPurchased(itemId) && !item->isConsumable)) {
        return nullptr;
    }
    if (!inventory->CanAfford(itemId)) {
        ShopListItem::ShowInsufficientFunds();
        return nullptr;
    }
    return item;
}

}  // namespace

void ShopListItem::SetUI(const economy::Item& item) {
    // Only the id is kept, so each refill looks the item up again instead of holding on to a
    // catalogue pointer.
    itemId_ = item.Id();
    UpdateItemUI();
}

void ShopListItem::UpdateItemUI() {
    InventoryManager* inventory = InventoryManager::Instance();
    const economy::Item* item = inventory ? inventory->GetItemById(itemId_) : nullptr;
    // An unknown id leaves the row's texts and button binding as they were.
    if (item == nullptr) {
        return;
    }
    if (platform::Text* text = itemName.Get()) {
        text->SetText(item->name);
    }
    if (platform::Text* text = itemDescription.Get()) {
        text->SetText(item->description);
    }
    if (platform::Text* text = itemCost.Get()) {
        text->SetText(std::to_string(item->cost));
    }
    if (platform::Image* image = currencyIcon.Get()) {
        image->SetSprite(CurrencySprite(*inventory, *item));
    }
    // `owned` is read below only when the lookup succeeded.
    core::PurchasedItem owned;
    const bool isOwned = inventory->TryGetPurchasedItem(itemId_, owned);
    const bool ownedWeapon = isOwned && !item->isConsumable;
    if (platform::Image* image = itemImage.Get()) {
        image->SetSprite(ItemSprite(*item));
        // The field is out of 255 and the image takes 0 to 1: the default 110 gives about 0.43.
        image->SetAlpha(ownedWeapon ? purchasedAlpha / 255.0f : 1.0f);
    }
    if (platform::Text* text = itemOwned.Get()) {
        // Three owned units of a consumable show "x3"; in all other cases the empty text clears
        // what an earlier fill left.
        text->SetText(isOwned && item->isConsumable ? "x" + std::to_string(owned.quantity) : "");
    }
    if (platform::GameObject* overlay = purchasedOverlay.Get()) {
        overlay->SetActive(ownedWeapon);
    }
    if (platform::Button* button = purchaseButton.Get()) {
        button->SetInteractable(!ownedWeapon);
        // One binding, replaced on every fill.
        click_ = button->onClick.Subscribe([id = itemId_, consumable = item->isConsumable,
                                            self = platform::Handle<ShopListItem>(this)] {
            // The handler works on copies, not on `this`, so the id stays valid and the handle can
            // be tested after the row is destroyed.
            if (consumable) {
                BuyNow(id, self);
            } else {
                Confirm(id, self);
            }
        });
    }
}

void ShopListItem::ShowInsufficientFunds() {
    if (PopupFactory* popups = PopupFactory::Instance()) {
        popups->ShowDialogPopup({
            .title = "Insufficient Funds",
            .description = "Your balance is too low for this item; earn more in your runs.",
            .primaryButtonText = "Ok",
        });
    }
}

void ShopListItem::Confirm(const std::string& itemId, platform::Handle<ShopListItem> row) {
    InventoryManager* inventory = InventoryManager::Instance();
    // Checked before the popup, so an owned weapon or one that is too dear never reaches the
    // question.
    const economy::Item* item = ItemToBuy(inventory, itemId);
    if (item == nullptr) {
        return;
    }
    PopupFactory* popups = PopupFactory::Instance();
    // With nowhere to ask, the purchase is dropped rather than made unconfirmed.
    if (popups == nullptr) {
        platform::Logger::LogWarning("[Shop] No popup layer to confirm the purchase.");
        return;
    }
    // The accept action copies the id and the handle because it may run after this call has
    // returned.
    popups->ShowPurchasePopup(
        {
            .title = item->name,
            .subtitle = item->description,
            .description = "Are you sure you wish to purchase this item?",
            .topImage = ItemSprite(*item),
            .primaryButtonText = std::to_string(item->cost),
            .secondaryButtonText = "No",
            .primaryAction = [itemId, row] { BuyNow(itemId, row); },
        },
        CurrencySprite(*inventory, *item));
}

void ShopListItem::BuyNow(const std::string& itemId, platform::Handle<ShopListItem> row) {
    InventoryManager* inventory = InventoryManager::Instance();
    const economy::Item* item = ItemToBuy(inventory, itemId);
    // AddItem is reached only with a valid item; if it returns false there is no sound and no
    // refresh.
    if (item == nullptr || !inventory->AddItem(itemId, 1)) {
        return;
    }
    audio::PlaySound("ShopPurchaseButton");
    // Looked up after AddItem, since a rebuild of the list may have destroyed the row by then; the
    // purchase stands either way.
    if (ShopListItem* still = row.Get()) {
        still->UpdateItemUI();
        if (item->isConsumable) {
            if (FloatingTextManager* floating = FloatingTextManager::Instance()) {
                if (platform::Button* button = still->purchaseButton.Get()) {
                    floating->ShowFloatingText("+1", button->transform().position(), false);
                }
            }
        }
    }
}

}  // namespace ui
