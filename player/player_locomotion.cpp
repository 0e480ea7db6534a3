/*
 * Moves the character one tile per jump, as a routine that crouches, flies to the jump point and
 * lands. Jump starts the routine when the character is grounded and idle, or sets a buffer flag
 * late in a flight, which the next ground contact turns into a new jump. Gravity is off during the
 * flight and comes back in Land, which also raises the session's step and sets the height of the
 * next target.
 */
#include "player/player_locomotion.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/animation.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "player/idle_check.h"
#include "player/jump_arc.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/stat_manager.h"
#include "player/tile_lookup.h"
#include "stats/stat_names.h"

namespace player {

void PlayerLocomotion::Initialize(Player& player) {
    player_ = player;
    rb_ = platform::Handle(player.Rb());
    animator_ = platform::Handle(player.Animator());
    groundLayer_ = platform::LayerMask::GetMask({"Ground"});
}

float PlayerLocomotion::jumpSpeedMultiplier() const {
    return StatManager::ValueOr(stats::StatNames::movementSpeed, 1.0f);
}

float PlayerLocomotion::MultipliedSpeed() const {
    // The stat shortens the flight linearly: with jumpSpeed 3, a stat of 1.2 gives 3 - 3 * 0.2 =
    // 2.4 s. From 2 upwards the result would be 0 or less, so the minimum takes over.
    return std::max(kMinimumDuration, jumpSpeed - jumpSpeed * (jumpSpeedMultiplier() - 1.0f));
}

float PlayerLocomotion::MultipliedDelay() const {
    return std::max(kMinimumDuration, crouchDelay - crouchDelay * (jumpSpeedMultiplier() - 1.0f));
}

bool PlayerLocomotion::RawGrounded() const {
    return platform::Physics2D::Raycast(transform().position(), {0.0f, -1.0f}, 0.1f, groundLayer_)
        .has_value();
}

void PlayerLocomotion::Jump() {
    const Player* player = player_.Get();
    if (player != nullptr && player->IsDead()) {
        return;
    }
    const float now = platform::Time::time();
    if (RawGrounded() && !isJumping_) {
        if (player != nullptr && player->Combat() != nullptr) {
            player->Combat()->CancelDefense();
        }
        core::Events::onJump.Trigger();
        lastJumpTime = now;
        bufferedJump = false;
        StartRoutine(JumpRoutine());
    } else if (isJumping_ && now - lastJumpTime >= MultipliedSpeed() - jumpBufferTime) {
        bufferedJump = true;
    }
}

void PlayerLocomotion::OnCollisionEnter2D(platform::Collider2D& other) {
    // Jump checks everything again; if it can't start yet, the flag stays set and a later contact
    // tries once more.
    if (bufferedJump && other.CompareTag("Ground")) {
        Jump();
    }
}

platform::Routine PlayerLocomotion::JumpRoutine() {
    isJumping_ = true;
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetFloat("JumpSpeedMultiplier", jumpSpeedMultiplier());
        animator->SetBool("Jump", true);
    }
    IdleCheck::ReportAction();

    co_await platform::WaitForSeconds{MultipliedDelay()};

    audio::PlaySound("PlayerJump");
    platform::Rigidbody2D* rb = rb_.Get();
    if (rb != nullptr) {
        // Must be read before gravity is zeroed, since Land restores this value.
        savedGravityScale_ = rb->gravityScale();
        rb->SetGravityScale(0.0f);
        // The flight sets the position directly; a leftover fall speed would fight it.
        rb->SetVelocity({0.0f, 0.0f});
    }
    const platform::Vec2 start = transform().position();
    const platform::GameObject* target = jumpPoint.Get();
    // The target is a child of the character and moves with it, so its world position is taken
    // once, before the flight.
    const platform::Vec2 end =
        target != nullptr ? target->transform().position() : start + platform::Vec2{1.0f, 0.0f};
    co_await JumpArc::Fly(transform(), start, end, jumpHeight, MultipliedSpeed());

    Land();
}

void PlayerLocomotion::Land() {
    if (platform::ParticleBurst* dust = dustTrail.Get()) {
        dust->Play();
    }
    core::SessionData& session = core::GameManager::Session();
    const std::int32_t step = session.step();
    // A missing tile (the end of a finite strip, generation not caught up) counts as level
    // ground, so the landing always finishes and the character is never left in the air.
    const auto landed = TileLookup::TilePosition(step + 1);
    const auto next = TileLookup::TilePosition(step + 2);
    // From step 4 the character lands on tile 5; if tiles 5 and 6 lie at 0.25 and 0.5, the jump
    // point gets local y 0.25.
    const float heightDifference = landed && next ? next->y - landed->y : 0.0f;
    if (platform::GameObject* target = jumpPoint.Get()) {
        const platform::Vec2 local = target->transform().localPosition();
        target->transform().SetLocalPosition({local.x, heightDifference});
    }
    session.SetStep(step + 1);
    if (platform::Rigidbody2D* rb = rb_.Get()) {
        rb->SetGravityScale(savedGravityScale_);
    }
    // Cleared only after the step and jump point are updated, so a Jump called from within SetStep
    // can't start a second flight.
    isJumping_ = false;
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetBool("Jump", false);
    }
}

}  // namespace player
