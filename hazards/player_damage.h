#pragma once

#include "core/damage_info.h"
#include "core/damageable.h"

namespace platform {
class GameObject;
}

namespace hazards {

/// How a hazard hands a hit to its target. Hits that take the player's health are counted
/// (`HazardCounter`), so the run can report how often the hazards got through.
class PlayerDamage {
public:
    PlayerDamage() = delete;

    /// Hits the player singleton; false when there is no player to hit.
    static bool Hurt(const core::DamageInfo& info);
    /// Hits `target`, counting the hit when `target` is the player and its health went down.
    static void Deal(core::IDamageable& target, const core::DamageInfo& info);
    /// The first component of `object` that takes damage, or nullptr.
    static core::IDamageable* FindDamageable(platform::GameObject& object);
};

}  // namespace hazards
