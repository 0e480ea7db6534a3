#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ability.h"
#include "abilities/ability_catalog.h"

namespace abilities {

/// Reads the ability records: one JSON object a file in a folder, each with its "id", its
/// "kind" (one of the seven) and that kind's tunable fields. Every problem is collected as
/// "<file>: <field path>: <reason>"; a record with any problem is left out.
class AbilityLoader {
public:
    AbilityLoader() = delete;

    /// Every "*.json" record in `folder`, in file-name order. A missing folder, an unreadable
    /// file and a repeated id are errors too.
    static AbilityCatalog Load(const std::string& folder, std::vector<std::string>& errors);
    /// One record's text, reported under `file`; nullptr when it has errors.
    static std::unique_ptr<Ability> Parse(std::string_view file, std::string_view text,
                                          std::vector<std::string>& errors);
};

}  // namespace abilities
