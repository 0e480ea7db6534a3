#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_database.h"

namespace economy {

/// Reads the item catalogue (assets/items/items.json): a list of categories and a list of
/// items in shop order. Every problem is reported as "<file>: <field>: <reason>"; any problem
/// means no catalogue, so a broken asset is found at start rather than mid-run. The one
/// exception is a modifier naming a stat the game does not know: it is left out of its item with
/// a warning (in `warnings` when given, else the log) and the rest of the catalogue still loads.
class ItemCatalogLoader {
public:
    static std::optional<ItemDatabase> Parse(std::string_view text, std::string_view file,
                                             std::vector<std::string>& errors,
                                             std::vector<std::string>* warnings = nullptr);
    /// Reads and parses `path`; a missing or unreadable file is one error.
    static std::optional<ItemDatabase> Load(const std::string& path,
                                            std::vector<std::string>& errors,
                                            std::vector<std::string>* warnings = nullptr);
};

}  // namespace economy
