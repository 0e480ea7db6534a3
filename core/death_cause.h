#pragma once

#include <string_view>

#include "core/damage_info.h"

namespace core {

/// What ended a run, as the run history reports it.
enum class DeathCause { Enemy, Projectile, Trap, Troll, Fall };

constexpr std::string_view ToString(DeathCause cause) {
    switch (cause) {
        case DeathCause::Enemy:
            return "enemy";
        case DeathCause::Projectile:
            return "projectile";
        case DeathCause::Trap:
            return "trap";
        case DeathCause::Troll:
            return "troll";
        case DeathCause::Fall:
            return "fall";
    }
    return "enemy";
}

/// The kind of a lethal blow, read from its source and type: "troll" is the troll; a ranged
/// hit is a projectile; a source starting with "trap" is a trap; anything else that strikes
/// is an enemy. Hazards name their sources so ("enemy", "enemy:collision", "trap",
/// "trap:bear").
inline DeathCause CauseOf(const DamageInfo& blow) {
    const std::string_view source = blow.Source();
    if (source == "troll") {
        return DeathCause::Troll;
    }
    if (blow.Type() == "ranged") {
        return DeathCause::Projectile;
    }
    if (source.starts_with("trap")) {
        return DeathCause::Trap;
    }
    return DeathCause::Enemy;
}

}  // namespace core
