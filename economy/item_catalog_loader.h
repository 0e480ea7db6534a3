#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_database.h"

namespace economy {

/// Reads the item catalogue (assets/items/items.json): a list of categories and a list of
/// items in shop order. Every problem is reported as "<file>: <field>: <reason>"; any problem
/// means no catalogue, so a broken asset is found at start rather than mid-run.
class ItemCatalogLoader {
public:
    static std::optional<ItemDatabase> Parse(std::string_view text, std::string_view file,
                                             std::vector<std::string>& errors);
    /// Reads and parses `path`; a missing file is one error.
    static std::optional<ItemDatabase> Load(const std::string& path,
                                            std::vector<std::string>& errors);
};

}  // namespace economy
