#pragma once

#include <cstdint>

#include "hazards/enemy_state.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace hazards {

class EnemyHealth;

/// An enemy standing on its tile. Every frame it measures how far ahead of the player it is
/// and picks idle, aggro or attack from that; the attack animation strikes through
/// `PerformAttack` (an animation event), and touching it hurts. The very first attack waits
/// `attackDelay` seconds after the player first came into range. With an `EnemyStatProvider`
/// on the object its numbers are scaled by the run's tier at start.
class Enemy : public platform::Component {
public:
    /// Name of the animation event that calls `PerformAttack`.
    static constexpr const char* kAttackEvent = "PerformAttack";

    std::int32_t collisionDamage = 1;
    std::int32_t attackDamage = 1;
    /// World units.
    float aggroRange = 2.0f;
    float attackRange = 1.0f;
    float attackRadius = 0.75f;
    /// Seconds before the very first attack animation.
    float attackDelay = 0.0f;
    bool isFirstAttack = true;
    /// Centre of the strike circle, half a tile towards the player; fixed at start.
    platform::Vec2 attackOrigin;
    /// Enemy x minus player x, updated every frame (positive while the player approaches).
    float distanceToPlayer = 0.0f;
    platform::LayerMask playerLayerMask = platform::LayerMask::None();
    EnemyState currentState = EnemyState::Idle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// The strike: hurts the player if it overlaps the circle at `attackOrigin`.
    void PerformAttack();

    /// The state for a player `distance` ahead (enemy x minus player x), alive or not.
    EnemyState ChooseState(float distance, bool playerAlive) const;

protected:
    /// Per-state hooks run every frame for the current state; they do nothing here.
    virtual void HandleIdleState() {}
    virtual void HandleAggroState() {}
    virtual void HandleAttackState() {}

private:
    void SetState(EnemyState state);

    platform::Handle<platform::Animator> animator_;
    platform::Handle<EnemyHealth> enemyHealth_;
    int aggroHash_ = 0;
    bool firstAttackPending_ = false;
    float firstAttackAt_ = 0.0f;
};

}  // namespace hazards
