#pragma once

#include <cstdint>

#include "core/collidable.h"
#include "core/damage_info.h"
#include "platform/objects.h"

namespace hazards {

/// A composite trap, the root of its parts: a collidable part touched by the player hurts it
/// through `OnCollided`; a damageable part struck by anything breaks the whole trap.
class Trap : public platform::Component, public core::ICollidable {
public:
    /// Hurts the player by `damageAmount` (avoidable, so a guard blocks it).
    void OnCollided(platform::Collider2D& other, std::int32_t damageAmount) override;
    /// Destroys the trap with all its parts.
    virtual void OnBreak(const core::DamageInfo& damageInfo);
};

}  // namespace hazards
