#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/playable_class.h"

namespace player {

/// One playable character's base stats and look. The defaults are those of a sheet created
/// without values.
struct CharacterSheet {
    /// Display name in the character picker.
    std::string name;
    PlayableClass playableClass = PlayableClass::Squirrel;
    /// Trait text for the character picker.
    std::string description;
    float maxHealth = 3.0f;
    /// Multiplier on the jump speed.
    float movementSpeed = 1.0f;
    /// Attacks per second.
    float attackRate = 2.0f;
    /// Radius of the attack circle, world units.
    float attackRange = 0.5f;
    float attackDamage = 1.0f;
    /// Percent.
    float critChance = 2.0f;
    /// Extra damage of a critical hit, percent of the base damage.
    float critDamage = 50.0f;
    /// Percent.
    float evasionChance = 5.0f;
    /// Ids of the abilities the character always has.
    std::vector<std::string> abilities;
    /// The sprite sheet with the character's frames (idle, crouch, jump, land, attack, guard).
    std::string sprite;

    /// The value of the field named like the stat key ("attackRate"), or none.
    std::optional<float> StatValue(std::string_view statName) const;
};

}  // namespace player
