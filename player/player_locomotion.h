#pragma once

#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/sprite_particles.h"

namespace player {

class Player;

/// Every move is a jump from the tile the character stands on to the next one: a crouch, a
/// flight along a circular arc to `jumpPoint`, and a landing that moves `jumpPoint` to the
/// next tile's height and raises the run's step by one. A request late in a flight is kept
/// and starts the next jump on the next ground contact. Speeds scale with "movementSpeed".
class PlayerLocomotion final : public platform::Component {
public:
    /// Durations never fall below this, whatever the speed stat, so every jump ends.
    static constexpr float kMinimumDuration = 0.001f;

    /// The landing target: a child of the character one tile ahead; its local y is rewritten
    /// at every landing.
    platform::Handle<platform::GameObject> jumpPoint;
    /// Flight seconds at movementSpeed 1.
    float jumpSpeed = 3.0f;
    /// Radius handed to the arc.
    float jumpHeight = 2.0f;
    /// Crouch seconds at movementSpeed 1.
    float crouchDelay = 0.06f;
    /// How early before the end of a flight a request is remembered.
    float jumpBufferTime = 0.2f;
    float lastJumpTime = 0.0f;
    bool bufferedJump = false;
    /// Played at each landing (may be empty).
    platform::Handle<platform::ParticleBurst> dustTrail;

    /// Keeps the player, its body and animator; the ground probe hits the "Ground" layer.
    void Initialize(Player& player);
    /// Starts a jump when grounded, buffers it late in a flight, else drops it.
    void Jump();

    /// The ground probe hits and no jump is in progress.
    bool IsGrounded() const { return RawGrounded() && !isJumping_; }
    bool IsGroundedBuffered() const { return RawGrounded(); }
    /// A 0.1-unit ray straight down from the character's position hits the ground layer.
    bool RawGrounded() const;
    bool isJumping() const { return isJumping_; }

    /// The "movementSpeed" stat now (1 without stats).
    float jumpSpeedMultiplier() const;
    /// Flight and crouch durations at the current speed.
    float MultipliedSpeed() const;
    float MultipliedDelay() const;

    platform::LayerMask groundLayer() const { return groundLayer_; }

    void OnCollisionEnter2D(platform::Collider2D& other) override;

private:
    platform::Routine JumpRoutine();
    void Land();

    platform::Handle<Player> player_;
    platform::Handle<platform::Rigidbody2D> rb_;
    platform::Handle<platform::Animator> animator_;
    platform::LayerMask groundLayer_ = platform::LayerMask::None();
    float savedGravityScale_ = 1.0f;
    bool isJumping_ = false;
};

}  // namespace player
