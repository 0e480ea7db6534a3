/*
 * Maps kinds to their record names and back, with the switch as the one place the names are
 * spelled.
 */
#include "abilities/ability_kind.h"

namespace abilities {

std::string_view ToString(AbilityKind kind) {
    switch (kind) {
        case AbilityKind::BubbleShield:
            return "BubbleShield";
        case AbilityKind::CoinDropOnKill:
            return "CoinDropOnKill";
        case AbilityKind::HealOnCrit:
            return "HealOnCrit";
        case AbilityKind::LastStand:
            return "LastStand";
        case AbilityKind::MagneticAura:
            return "MagneticAura";
        case AbilityKind::RageOnLowHealth:
            return "RageOnLowHealth";
        case AbilityKind::ShotOnAttack:
            return "ShotOnAttack";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Unknown";
}

std::optional<AbilityKind> AbilityKindFromString(std::string_view name) {
    // Compares through `ToString`, so a kind left out of `kAllAbilityKinds` could be printed but
    // not parsed.
    for (AbilityKind kind : kAllAbilityKinds) {
        if (ToString(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace abilities
