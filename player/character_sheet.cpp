#include "player/character_sheet.h"

#include "player/stat_names.h"

namespace player {

std::optional<float> CharacterSheet::StatValue(std::string_view statName) const {
    const std::pair<std::string_view, float> fields[] = {
        {StatNames::maxHealth, maxHealth},       {StatNames::movementSpeed, movementSpeed},
        {StatNames::attackRate, attackRate},     {StatNames::attackRange, attackRange},
        {StatNames::attackDamage, attackDamage}, {StatNames::critChance, critChance},
        {StatNames::critDamage, critDamage},     {StatNames::evasionChance, evasionChance},
    };
    for (const auto& [name, value] : fields) {
        if (name == statName) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace player
