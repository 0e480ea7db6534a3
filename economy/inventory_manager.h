#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game_event.h"
#include "core/singleton.h"
#include "core/store_data.h"
#include "economy/item_database.h"

namespace economy {

/// The only writer of ownership and equipment (`StoreData.purchasedItems`, `equippedWeapon`,
/// `equippedUtility`). It checks prices against the saved balances, takes them through the
/// game manager, saves the whole record after every change and then raises
/// `OnInventoryUpdated`, so listeners always see the saved state. A scene singleton.
class InventoryManager final : public core::Singleton<InventoryManager> {
public:
    /// The catalogue; set before the component wakes (it is initialised then).
    std::shared_ptr<ItemDatabase> itemDatabase;
    /// Currency icons for rows and popups (sprite names).
    std::string coinIcon = "";
    std::string gemIcon = "";

    /// Raised after every successful change of ownership or equipment; one channel for the
    /// whole process.
    static inline constinit core::GameEvent<> OnInventoryUpdated;

    /// Every catalogue item in database order (a new list).
    std::vector<const Item*> GetAllItems() const;
    const Item* GetItemById(std::string_view itemId) const;
    /// The saved list itself.
    std::vector<core::PurchasedItem>& GetPurchasedItems() const;
    /// The saved entry for `itemId` (a copy), or false for an empty or unowned id.
    bool TryGetPurchasedItem(std::string_view itemId, core::PurchasedItem& item) const;
    bool IsItemPurchased(std::string_view itemId) const;
    /// The balance of the item's currency covers its cost (an exact balance is enough).
    bool CanAfford(std::string_view itemId) const;

    /// Buys the item once: takes its price, adds `quantity` units of a consumable (a weapon is
    /// owned once), saves and notifies. False, logged and with nothing changed, for an unknown
    /// item, a balance that does not cover the price, or a consumable `quantity` below 1 (a
    /// weapon ignores `quantity`).
    bool AddItem(std::string_view itemId, std::int32_t quantity);
    /// Takes units away without refund. When the last unit goes, a slot holding the item
    /// returns to a new record's value.
    void RemoveItem(std::string_view itemId, std::int32_t quantity);
    /// Puts an owned item into its slot (utility for a consumable, weapon otherwise).
    bool EquipItem(std::string_view itemId);
    /// Empties the slot of the item's kind, whatever it holds.
    void UnequipItem(std::string_view itemId);

    const std::string& GetEquippedWeapon() const;
    const std::string& GetEquippedUtility() const;
    /// The slot's item, or nullptr for an empty slot or an id the catalogue lacks.
    const Item* GetEquippedWeaponItem() const;
    const Item* GetEquippedUtilityItem() const;
    const std::string& GetCurrencyIcon(CurrencyType currencyType) const;

    /// Drops saved entries the catalogue does not know and rebuilds the index. Does not save.
    void ValidatePurchasedItems();

protected:
    void OnSingletonAwake() override;

private:
    void RebuildLookup();
    void SaveAndNotify();
    core::PurchasedItem* FindOwned(std::string_view itemId) const;

    // Index over the saved list: id to position (the later entry for a duplicated id).
    std::unordered_map<std::string, std::size_t> purchasedItemLookup_;
};

}  // namespace economy
