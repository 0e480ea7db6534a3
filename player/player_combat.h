#pragma once

#include <cstdint>
#include <functional>

#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/subscription.h"

namespace player {

class Player;

/// The character's melee strike and guard. The strike hits every damageable collider on
/// `enemyLayers` inside a circle around `attackPoint`, once per collider, each hit with its
/// own critical roll, and then waits out 1 / "attackRate" seconds. The guard stays up until
/// the next jump or strike; blocking is decided by the health.
class PlayerCombat final : public platform::Component {
public:
    /// The attack rate never falls below this (attacks per second), so the cooldown is finite.
    static constexpr float kMinimumAttackRate = 0.1f;

    /// Centre of the attack circle (the character's own position when empty).
    platform::Handle<platform::GameObject> attackPoint;
    /// Where shots of the shot-on-attack ability appear.
    platform::Handle<platform::GameObject> shootingPoint;
    /// What the attack circle can hit.
    platform::LayerMask enemyLayers = platform::LayerMask::None();
    bool IsGuarded = false;
    /// Game-clock seconds of the earliest next attack.
    float nextAttackTime = 0.0f;
    /// The critical roll, uniform in [0, 100] both ends included; replaceable in tests.
    std::function<float()> criticalRoll;

    void Initialize(Player& player);
    void Attack();
    /// Raises the guard when the character stands on the ground.
    void Defense();
    void CancelDefense();
    /// `baseDamage`, or the critical amount (base plus "critDamage" percent, rounded half to
    /// even) when the roll is at most "critChance"; a critical raises onCriticalHit.
    std::int32_t CalculateDamage(std::int32_t baseDamage, bool& isCritical);

    float attackRate() const;
    float attackRange() const;
    std::int32_t attackDamage() const;
    float critChance() const;
    float critDamage() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBlock();

    platform::Handle<Player> player_;
    platform::Handle<platform::Animator> animator_;
    platform::Subscription onBlock_;
};

}  // namespace player
