#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "economy/item.h"

namespace economy {

/// The catalogue: every item in shop order, and a lookup by id built on first use.
class ItemDatabase {
public:
    std::vector<std::shared_ptr<const Item>> items;
    std::vector<std::shared_ptr<const ItemCategory>> categories;

    /// Builds the lookup if it does not exist yet or is empty. For ids used twice the first
    /// item in list order wins.
    void Initialize();
    /// The item, or nullptr for an empty id or one the catalogue does not hold.
    const Item* GetItemById(std::string_view itemId);
    bool ContainsItem(std::string_view itemId) { return GetItemById(itemId) != nullptr; }

    /// Shares the item so that it can outlive a catalogue reload (nullptr when unknown).
    std::shared_ptr<const Item> ShareItem(std::string_view itemId);

private:
    std::unordered_map<std::string, std::shared_ptr<const Item>> itemLookup_;
};

}  // namespace economy
