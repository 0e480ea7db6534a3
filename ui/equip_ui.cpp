/*
 * Fills the two equipment lists from the purchased items and turns a tap on a row into a request
 * to equip. A rebuild empties both containers, makes a row for each purchase whose item can be
 * found, and keeps a handle to the row that matches each saved slot. A tap returns through the
 * row's callback to `HandleSelection`, which asks the inventory to equip; while the page is
 * enabled, the inventory's notification leads to the next rebuild. Rows and selected handles
 * therefore hold only until then.
 */
#include "ui/equip_ui.h"

#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "ui/shop_ui.h"

namespace ui {

using economy::InventoryManager;

void EquipUI::Start() {
    RebuildLists();
}

void EquipUI::OnEnable() {
    // Holds a handle instead of a bare pointer, so a notification that reaches a destroyed page
    // does nothing.
    inventory_ =
        InventoryManager::OnInventoryUpdated.Subscribe([self = platform::Handle<EquipUI>(this)] {
            if (self) {
                self->RebuildLists();
            }
        });
}

void EquipUI::OnDisable() {
    inventory_ = {};
}

void EquipUI::RebuildLists() {
    // Cleared ahead of the early return, so no row counts as selected after a rebuild that could
    // not run.
    selectedWeapon_ = {};
    selectedUtility_ = {};
    platform::RectTransform* weapons = weaponContentHolder.Get();
    platform::RectTransform* utilities = utilityContentHolder.Get();
    InventoryManager* inventory = InventoryManager::Instance();
    if (weapons == nullptr || utilities == nullptr || inventory == nullptr) {
        return;
    }
    ClearContainer(*weapons);
    ClearContainer(*utilities);
    bool anyUtility = false;
    const core::StoreData& data = core::GameManager::Data();
    const platform::Handle<EquipUI> self(this);
    for (const core::PurchasedItem& owned : inventory->GetPurchasedItems()) {
        const economy::Item* item = inventory->GetItemById(owned.Id);
        if (item == nullptr) {
            continue;
        }
        platform::GameObject* row = platform::Templates::Instantiate(
            item->isConsumable ? utilityTemplate : weaponTemplate,
            item->isConsumable ? &utilities->transform() : &weapons->transform());
        if (row == nullptr) {
            continue;
        }
        // Counted once the row exists, so the empty note appears only when no utility row was
        // made.
        anyUtility = anyUtility || item->isConsumable;
        row->SetName("EquipItem-" + item->Id());
        auto* listItem = row->GetComponent<EquipListItem>();
        if (listItem == nullptr) {
            continue;
        }
        listItem->SetUI(*item, [self](EquipListItem& tapped, const economy::Item& chosen) {
            if (self) {
                self->HandleSelection(tapped, chosen);
            }
        });
        // An id is compared only with the slot of its own kind: a consumable never becomes the
        // selected weapon, even if its id stood in that slot.
        if (!item->isConsumable && item->Id() == data.equippedWeapon) {
            selectedWeapon_ = platform::Handle<EquipListItem>(listItem);
        } else if (item->isConsumable && item->Id() == data.equippedUtility) {
            selectedUtility_ = platform::Handle<EquipListItem>(listItem);
        }
    }
    if (!anyUtility) {
        platform::Templates::Instantiate(emptyStateTemplate, &utilities->transform());
    }
    AddSpacer(*weapons);
    AddSpacer(*utilities);
}

void EquipUI::HandleSelection(EquipListItem& row, const economy::Item& item) {
    if (row.gameObject().isDestroying()) {
        platform::Logger::LogWarning(
            "[Equip:HandleSelection] this object is already null or destroyed!");
        return;
    }
    // Copied before `EquipItem`, because the rebuild it sets off replaces both members; the copy
    // still refers to the row that was marked before the tap.
    const platform::Handle<EquipListItem> current =
        item.isConsumable ? selectedUtility_ : selectedWeapon_;
    if (current.Get() == &row) {
        return;
    }
    InventoryManager* inventory = InventoryManager::Instance();
    if (inventory == nullptr || !inventory->EquipItem(item.Id())) {
        // Nothing was equipped: the marker stays where the saved slot says.
        return;
    }
    // The notification has rebuilt the lists from the saved slots; a page that was not
    // listening (disabled) still shows the change on the rows it has.
    if (EquipListItem* old = current.Get(); old != nullptr && old != &row) {
        old->DeselectItem();
    }
    // The rebuild may already have condemned this row, and its replacement is then the one that
    // counts.
    if (!row.gameObject().isDestroying()) {
        row.SelectItem();
    }
}

}  // namespace ui
