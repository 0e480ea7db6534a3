/*
 * Finds a base stat by its key, comparing it with the shared stat names in turn; a key that
 * matches none gives no value, which callers can tell from a stat of zero.
 */
#include "player/character_sheet.h"

#include "stats/stat_names.h"

namespace player {

std::optional<float> CharacterSheet::StatValue(std::string_view statName) const {
    // Filled on each call, so it holds the sheet's present values.
    const std::pair<std::string_view, float> fields[] = {
        {stats::StatNames::maxHealth, maxHealth},
        {stats::StatNames::movementSpeed, movementSpeed},
        {stats::StatNames::attackRate, attackRate},
        {stats::StatNames::attackRange, attackRange},
        {stats::StatNames::attackDamage, attackDamage},
        {stats::StatNames::critChance, critChance},
        {stats::StatNames::critDamage, critDamage},
        {stats::StatNames::evasionChance, evasionChance},
    };
    for (const auto& [name, value] : fields) {
        if (name == statName) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace player
