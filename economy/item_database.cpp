/*
 * Answers searches by id from a map that shares its items with the catalogue's list.
 */
#include "economy/item_database.h"

namespace economy {

void ItemDatabase::Initialize() {
    // A filled lookup is not rebuilt, so items added to the list afterwards are not found.
    if (!itemLookup_.empty()) {
        return;
    }
    for (const auto& item : items) {
        if (item) {
            itemLookup_.try_emplace(item->Id(), item);
        }
    }
}

const Item* ItemDatabase::GetItemById(std::string_view itemId) {
    return ShareItem(itemId).get();
}

std::shared_ptr<const Item> ItemDatabase::ShareItem(std::string_view itemId) {
    if (itemId.empty()) {
        return nullptr;
    }
    Initialize();
    const auto it = itemLookup_.find(std::string(itemId));
    return it == itemLookup_.end() ? nullptr : it->second;
}

}  // namespace economy
