#pragma once

#include <cstdint>

#include "core/damageable.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/routines.h"

namespace hazards {

/// A bear trap: snaps once on the player who steps in (the hit is avoidable, so a guard blocks
/// it, but the trap snaps all the same), plays its snap through and vanishes half a second
/// later. Struck before it is touched, it is destroyed without snapping.
class TrapBear final : public platform::Component, public core::IDamageable {
public:
    std::int32_t attackDamage = 1;
    /// Seconds the snapped trap stays after its snap has played.
    float vanishDelay = 0.5f;

    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void TakeDamage(const core::DamageInfo& damageInfo) override;

    bool snapped() const { return snapped_; }

private:
    platform::Routine Vanish(int armedState);

    platform::Handle<platform::Animator> animator_;
    bool snapped_ = false;
};

}  // namespace hazards
