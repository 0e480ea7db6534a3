#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/damageable.h"
#include "core/death_cause.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/subscription.h"
#include "player/sprite_flasher.h"

namespace player {

class Player;

/// The character's hit points and what happens to them. A hit may be avoided (in this order:
/// an unavoidable hit never is; then the avoidance hook, a raised guard, the hurt window, the
/// evasion roll); one that lands takes health down (never below 0), flashes the character and
/// opens a hurt window. At 0 the character dies: once it has landed it leaves a wisp, turns
/// invisible and drops through the ground, and below the world's floor the run switches to
/// GameOver. `Revive` puts it back on an ethereal tile at the step it reached.
class PlayerHealth final : public platform::Component, public core::IDamageable {
public:
    /// Seconds of invulnerability and flashing after a hit.
    float hurtCooldown = 1.0f;
    /// Seconds of invulnerability and flashing after a revive.
    float reviveCooldown = 1.0f;
    /// Seconds of one flash (on and off).
    float flashDuration = 0.166f;
    /// How white a flash is ("_FlashAmount").
    float flashAmount = 0.65f;
    /// Template of the ghost left where the character died (none: no wisp).
    std::string wispFormFab = "Wisp";
    /// One optional check that can cancel an avoidable hit (the bubble shield).
    std::function<bool()> DamageAvoidanceDelegate;

    void Initialize(Player& player);

    /// The damage entry point of every hazard.
    void TakeDamage(const core::DamageInfo& damageInfo) override;
    /// A hit of `maxHealth` that cannot be avoided (the troll's catch).
    void TakeFatalBlow(std::string_view source);
    /// Adds `amount` up to the maximum; nothing (and no event) at full health.
    void Heal(std::int32_t amount);
    /// After a continue: back on an ethereal tile at the current step (or where the
    /// character last stood), full hearts, invulnerable for `reviveCooldown`, state Play and
    /// input unlocked. Does nothing unless dead.
    void Revive();

    std::int32_t currentHealth() const { return currentHealth_; }
    /// The "maxHealth" stat, rounded down (0 without stats).
    std::int32_t maxHealth() const;
    /// The "evasionChance" stat, in percent.
    float evasionChance() const;

    bool IsHurt() const { return isHurt_; }
    bool IsDead() const { return isDead_; }
    bool IsOutOfBounds() const { return isOutOfBounds_; }
    bool IsDeathHandled() const { return isDeathHandled_; }
    /// The dead body has been let go and is falling through the ground (the camera stays).
    bool IsDropped() const { return isDropped_; }
    /// Where the character last stood on the ground alive, or where it died.
    platform::Vec2 lastPosition() const { return lastPosition_; }
    /// The world's floor: a character at or below this height has left the world.
    static float FloorLimit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CanAvoidDamage(const core::DamageInfo& info);
    void SetCurrentHealth(std::int32_t health);
    void OnStatsInitialized();
    void Die();
    void HandleGameOver();
    void PlayDeathSound();
    platform::Vec2 RevivePosition();
    platform::Routine HurtWindow(float duration, bool withSound);
    platform::Routine DeathRoutine();

    platform::Handle<Player> player_;
    platform::Handle<platform::Collider2D> mainCollider_;
    platform::Subscription statsInitialized_;
    std::optional<SpriteFlasher> flasher_;
    platform::Handle<platform::GameObject> wispInstance_;
    platform::RoutineHandle deathRoutine_;
    platform::Vec2 lastPosition_{};
    core::DeathCause lethalCause_ = core::DeathCause::Fall;
    std::int32_t currentHealth_ = 0;
    bool isHurt_ = false;
    bool isDead_ = false;
    bool isOutOfBounds_ = false;
    bool isDeathHandled_ = false;
    bool isDropped_ = false;
};

}  // namespace player
