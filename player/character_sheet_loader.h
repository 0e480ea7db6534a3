#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/character_sheet.h"

namespace player {

/// Reads the character sheets (assets/characters/characters.json, a list "characters").
/// Problems are reported as "<file>: <field>: <reason>"; any problem means no sheets.
class CharacterSheetLoader {
public:
    static std::optional<std::vector<std::shared_ptr<const CharacterSheet>>> Parse(
        std::string_view text, std::string_view file, std::vector<std::string>& errors);
    static std::optional<std::vector<std::shared_ptr<const CharacterSheet>>> Load(
        const std::string& path, std::vector<std::string>& errors);
};

}  // namespace player
