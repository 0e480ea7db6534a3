#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/damageable.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "player/sprite_flasher.h"

namespace hazards {

/// An enemy's hit points. Every hit plays "EnemyDamage"; a critical one also shows its amount.
/// A hit that leaves hit points flashes the enemy and plays its hurt animation; the last one
/// kills it: the animator shows death, a tombstone takes its place on the tile, and
/// `Events::onEnemyDeath` is raised once.
class EnemyHealth final : public platform::Component, public core::IDamageable {
public:
    /// Hit points at start (after tier scaling).
    std::int32_t startingHealth = 2;
    /// Never below 0.
    std::int32_t currentHealth = 0;
    /// Template left on the tile on death; empty for none.
    std::string tombstoneTemplate;
    std::int32_t flashTimes = 2;
    /// Seconds of one flash cycle.
    float flashDuration = 0.1f;
    float flashAmount = 0.65f;
    bool isDead = false;

    void Awake() override;
    void Start() override;

    void TakeDamage(const core::DamageInfo& damageInfo) override;

private:
    void Die();

    platform::Handle<platform::Animator> animator_;
    std::optional<player::SpriteFlasher> flasher_;
    platform::RoutineHandle flash_;
};

}  // namespace hazards
