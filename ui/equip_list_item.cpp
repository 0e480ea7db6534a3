/*
 * Fills one row of an equipment list from an item and reports taps on it. SetUI stores the id,
 * fills the row and subscribes both the caller's callback and the button. A tap looks the item up
 * again by id and raises OnItemSelected; the row does not mark itself, so the listener has to call
 * SelectItem or DeselectItem.
 */
#include "ui/equip_list_item.h"

#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"

namespace ui {

using economy::InventoryManager;

void EquipListItem::SetUI(const economy::Item& item, SelectionCallback selectionCallback) {
    // Set before Fill, which uses the id for the owned quantity and the equipped check.
    itemId_ = item.Id();
    Fill(item);
    // An empty callback also replaces the stored subscription, so a row that is set up again does
    // not keep its former listener.
    selection_ = selectionCallback ? OnItemSelected.Subscribe(std::move(selectionCallback))
                                   : platform::Subscription{};
    if (platform::Button* button = equipButton.Get()) {
        click_ = button->onClick.Subscribe([self = platform::Handle<EquipListItem>(this)] {
            if (self) {
                self->Tap();
            }
        });
    }
}

void EquipListItem::Fill(const economy::Item& item) {
    InventoryManager* inventory = InventoryManager::Instance();
    // Keeps its default values when there is no inventory, and the quantity text then shows the
    // default.
    core::PurchasedItem owned;
    if (inventory != nullptr) {
        inventory->TryGetPurchasedItem(itemId_, owned);
    }
    if (platform::Text* text = itemName.Get()) {
        text->SetText(item.name);
    }
    if (platform::Text* text = itemDescription.Get()) {
        text->SetText(item.description);
    }
    if (platform::Text* text = itemQuantity.Get()) {
        text->SetText("x" + std::to_string(owned.quantity));
    }
    if (platform::Image* image = itemImage.Get()) {
        image->SetSprite(item.sprite.empty() ? nullptr : platform::Sprites::Load(item.sprite));
    }
    // Consumables are compared with the equipped utility and everything else with the equipped
    // weapon. Without an inventory the row counts as not equipped.
    const bool equipped =
        inventory != nullptr && (item.isConsumable ? inventory->GetEquippedUtility()
                                                   : inventory->GetEquippedWeapon()) == itemId_;
    if (equipped) {
        SelectItem();
    } else {
        DeselectItem();
    }
}

void EquipListItem::SelectItem() {
    isSelected_ = true;
    if (platform::GameObject* marker = equippedHolder.Get()) {
        marker->SetActive(true);
    }
}

void EquipListItem::DeselectItem() {
    isSelected_ = false;
    if (platform::GameObject* marker = equippedHolder.Get()) {
        marker->SetActive(false);
    }
}

void EquipListItem::Tap() {
    // The selected row ignores taps, so its item is not reported a second time.
    if (isSelected_) {
        return;
    }
    InventoryManager* inventory = InventoryManager::Instance();
    // A missing inventory and an unknown id both give nullptr and end in the warning below.
    const economy::Item* item = inventory ? inventory->GetItemById(itemId_) : nullptr;
    if (item == nullptr || gameObject().isDestroying()) {
        platform::Logger::LogWarning(
            "[Equip:SelectItem] item is null or this object is already destroyed!");
        return;
    }
    OnItemSelected.Raise(*this, *item);
}

void EquipListItem::OnDestroy() {
    selection_ = {};
    click_ = {};
}

}  // namespace ui
