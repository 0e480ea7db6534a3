#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/identifiable_scriptable.h"
#include "economy/currency_type.h"
#include "economy/item_category.h"
#include "stats/stat_modifier.h"

namespace economy {

/// Something the shop sells. A consumable item is a utility (stackable, utility slot); any
/// other item is a weapon (owned once, weapon slot). `Id()` is the key saved in the record.
class Item : public core::IdentifiableScriptable {
public:
    /// Display name on shop and equipment rows.
    std::string name;
    /// The shop section; every listed item has one.
    std::shared_ptr<const ItemCategory> category;
    /// Sprite name for rows and popups ("" for none yet).
    std::string sprite;
    std::string description;
    CurrencyType currency = CurrencyType::Coin;
    std::int32_t cost = 0;
    bool isConsumable = false;
    /// Not listed in the shop.
    bool isHidden = false;
    /// Authored amount; buying always adds one unit.
    std::int32_t quantity = 1;
    /// Applied to the player's stats while equipped, in this order.
    std::vector<std::shared_ptr<const stats::StatModifier>> modifiers;
    /// Ids of the abilities granted while equipped.
    std::vector<std::string> abilities;
};

}  // namespace economy
