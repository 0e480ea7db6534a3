/*
 * Sells, removes and equips catalogue items against the save record, which holds the balances, the
 * owned list and the two equipped slots. The record is fetched anew on each use, and
 * purchasedItemLookup_ only maps an id to its position in the owned list, so FindOwned checks a
 * position before trusting it. AddItem, RemoveItem, EquipItem and UnequipItem change the record
 * first and then finish in SaveAndNotify.
 */
#include "economy/inventory_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/math_helper.h"
#include "platform/log.h"

namespace economy {
namespace {

core::StoreData& Record() {
    return core::GameManager::Data();
}

}  // namespace

void InventoryManager::OnSingletonAwake() {
    // An empty database takes the place of a missing one, because the other methods dereference
    // itemDatabase without a null check.
    if (!itemDatabase) {
        platform::Logger::LogWarning("[Inventory] No item database; the catalogue is empty.");
        itemDatabase = std::make_shared<ItemDatabase>();
    }
    itemDatabase->Initialize();
    RebuildLookup();
}

// With duplicate ids the last one wins: for the list A, B, A the lookup holds A at 2 and B at 1.
// Call this after anything that shifts positions.
void InventoryManager::RebuildLookup() {
    purchasedItemLookup_.clear();
    const auto& owned = Record().purchasedItems;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        purchasedItemLookup_[owned[i].Id] = i;
    }
}

// The result points into the owned list itself, so adding or erasing entries can invalidate it. An
// empty id is never owned.
core::PurchasedItem* InventoryManager::FindOwned(std::string_view itemId) const {
    if (itemId.empty()) {
        return nullptr;
    }
    auto& owned = Record().purchasedItems;
    const auto it = purchasedItemLookup_.find(std::string(itemId));
    // A position counts only if it is still inside the list and the entry there carries the
    // requested id.
    if (it == purchasedItemLookup_.end() || it->second >= owned.size() ||
        owned[it->second].Id != itemId) {
        // The record was replaced under us (a reload); find the later entry the slow way.
        for (auto entry = owned.rbegin(); entry != owned.rend(); ++entry) {
            // Walking backwards picks the same duplicate that RebuildLookup would.
            if (entry->Id == itemId) {
                return &*entry;
            }
        }
        return nullptr;
    }
    return &owned[it->second];
}

std::vector<const Item*> InventoryManager::GetAllItems() const {
    std::vector<const Item*> all;
    for (const auto& item : itemDatabase->items) {
        all.push_back(item.get());
    }
    return all;
}

const Item* InventoryManager::GetItemById(std::string_view itemId) const {
    return itemDatabase->GetItemById(itemId);
}

// Hands out the live list, not a copy. Edits made through it do not update the lookup.
std::vector<core::PurchasedItem>& InventoryManager::GetPurchasedItems() const {
    return Record().purchasedItems;
}

bool InventoryManager::TryGetPurchasedItem(std::string_view itemId,
                                           core::PurchasedItem& item) const {
    if (const core::PurchasedItem* owned = FindOwned(itemId)) {
        item = *owned;
        return true;
    }
    // A miss resets the caller's object, so nothing from an earlier query remains in it.
    item = {};
    return false;
}

bool InventoryManager::IsItemPurchased(std::string_view itemId) const {
    return FindOwned(itemId) != nullptr;
}

// An id outside the catalogue counts as not affordable. A balance equal to the cost is enough.
bool InventoryManager::CanAfford(std::string_view itemId) const {
    const Item* item = GetItemById(itemId);
    if (item == nullptr) {
        return false;
    }
    const core::StoreData& data = Record();
    const std::int32_t balance =
        item->currency == CurrencyType::Coin ? data.totalCoins : data.totalGems;
    return balance >= item->cost;
}

// All refusals come before the first change to the record, so a false result leaves balance and
// owned list as they were.
bool InventoryManager::AddItem(std::string_view itemId, std::int32_t quantity) {
    const Item* item = GetItemById(itemId);
    if (item == nullptr) {
        platform::Logger::LogError("[Inventory] Attempted to purchase invalid item: " +
                                   std::string(itemId));
        return false;
    }
    if (item->isConsumable && quantity <= 0) {
        // Charging for no units, or for units taken away, would corrupt the owned count.
        platform::Logger::LogWarning("[Inventory] Cannot buy " + std::string(itemId) +
                                     ": quantity must be at least 1.");
        return false;
    }
    if (!CanAfford(itemId)) {
        platform::Logger::LogWarning("[Inventory] Not enough " +
                                     std::string(ToString(item->currency)) + " to buy " +
                                     std::string(itemId) + ".");
        return false;
    }
    core::GameManager* manager = core::GameManager::Instance();
    if (manager == nullptr) {
        // Without a game manager nothing could be saved: refuse rather than lose the purchase.
        platform::Logger::LogError("[Inventory] No game manager; cannot buy " +
                                   std::string(itemId) + ".");
        return false;
    }
    if (item->currency == CurrencyType::Gem) {
        manager->UpdateTotalGems(-item->cost, "shop");
    } else {
        manager->UpdateTotalCoins(-item->cost, "shop");
    }
    if (core::PurchasedItem* owned = FindOwned(itemId)) {
        if (item->isConsumable) {
            // The sum saturates instead of overflowing: 3 owned plus 2 gives 5, while a sum past
            // the 32-bit maximum stays at that maximum.
            owned->quantity = core::MathHelper::SaturatingAdd(owned->quantity, quantity);
        }
    } else {
        auto& list = Record().purchasedItems;
        // An item that is not consumable is stored with quantity 1, whatever was asked for.
        list.push_back({std::string(itemId), item->isConsumable ? quantity : 1});
        // Appending moves no other entry to a new position, so one new lookup entry is enough and
        // no rebuild is needed.
        purchasedItemLookup_[std::string(itemId)] = list.size() - 1;
    }
    SaveAndNotify();
    return true;
}

// A quantity below 1 or an item that is not owned changes nothing, and neither saves nor notifies.
void InventoryManager::RemoveItem(std::string_view itemId, std::int32_t quantity) {
    core::PurchasedItem* owned = FindOwned(itemId);
    if (quantity <= 0 || owned == nullptr) {
        return;
    }
    // With 5 owned, removing 2 leaves 3; removing 5 or more drops the item altogether, so a count
    // never reaches zero or below here.
    if (quantity < owned->quantity) {
        owned->quantity -= quantity;
    } else {
        auto& list = Record().purchasedItems;
        // Erases duplicates of the id too. The owned pointer must not be used after this.
        std::erase_if(list, [itemId](const core::PurchasedItem& e) { return e.Id == itemId; });
        // Entries behind the erased one have moved forward, so their stored positions are out of
        // date.
        RebuildLookup();
        // A slot must not keep naming what is no longer owned (the run would still apply it):
        // it falls back to what a new record holds.
        const core::StoreData fresh;
        if (Record().equippedWeapon == itemId) {
            Record().equippedWeapon = fresh.equippedWeapon;
        }
        if (Record().equippedUtility == itemId) {
            Record().equippedUtility = fresh.equippedUtility;
        }
    }
    SaveAndNotify();
}

bool InventoryManager::EquipItem(std::string_view itemId) {
    if (!IsItemPurchased(itemId)) {
        platform::Logger::LogWarning("[Inventory] Cannot equip " + std::string(itemId) +
                                     ": Item not purchased.");
        return false;
    }
    // Being owned is not enough: the catalogue entry's isConsumable picks the slot, utility for
    // consumables and weapon for the rest.
    const Item* item = GetItemById(itemId);
    if (item == nullptr) {
        platform::Logger::LogError("[Inventory] Cannot equip " + std::string(itemId) +
                                   ": Item not found.");
        return false;
    }
    (item->isConsumable ? Record().equippedUtility : Record().equippedWeapon) = itemId;
    SaveAndNotify();
    return true;
}

// The id serves only to pick the slot by the item's kind; an id unknown to the catalogue changes
// nothing.
void InventoryManager::UnequipItem(std::string_view itemId) {
    const Item* item = GetItemById(itemId);
    if (item == nullptr) {
        return;
    }
    (item->isConsumable ? Record().equippedUtility : Record().equippedWeapon).clear();
    SaveAndNotify();
}

const std::string& InventoryManager::GetEquippedWeapon() const {
    return Record().equippedWeapon;
}

const std::string& InventoryManager::GetEquippedUtility() const {
    return Record().equippedUtility;
}

const Item* InventoryManager::GetEquippedWeaponItem() const {
    return GetItemById(GetEquippedWeapon());
}

const Item* InventoryManager::GetEquippedUtilityItem() const {
    return GetItemById(GetEquippedUtility());
}

const std::string& InventoryManager::GetCurrencyIcon(CurrencyType currencyType) const {
    return currencyType == CurrencyType::Coin ? coinIcon : gemIcon;
}

// Drops owned entries whose id the catalogue does not contain, then rebuilds the lookup because
// positions may have shifted. It neither saves nor triggers OnInventoryUpdated.
void InventoryManager::ValidatePurchasedItems() {
    std::erase_if(Record().purchasedItems, [this](const core::PurchasedItem& e) {
        return !itemDatabase->ContainsItem(e.Id);
    });
    RebuildLookup();
}

// Listeners are told even when saving fails or there is no manager, since the record in memory has
// already changed. Call it last, so that they see the finished state.
void InventoryManager::SaveAndNotify() {
    if (core::GameManager* manager = core::GameManager::Instance()) {
        if (!manager->SaveData()) {
            platform::Logger::LogError("[Inventory] The save record could not be written.");
        }
    }
    OnInventoryUpdated.Trigger();
}

}  // namespace economy
