/*
 * Plays scripted jumps in a routine that alternates between jumping, waiting for the ground and
 * pausing.
 */
#include "player/jump_sequencer.h"

#include "player/player.h"
#include "player/player_locomotion.h"

namespace player {

void JumpSequencer::Start() {
    if (const Player* player = Player::Instance()) {
        playerLocomotion_ = platform::Handle(player->Locomotion());
    }
}

void JumpSequencer::DoJump(std::int32_t count) {
    // Looks the locomotion up again for a call that comes before `Start` or before a player
    // existed.
    if (!playerLocomotion_ && Player::Instance() != nullptr) {
        playerLocomotion_ = platform::Handle(Player::Instance()->Locomotion());
    }
    StartRoutine(JumpRoutine(count));
}

bool JumpSequencer::Grounded() const {
    const PlayerLocomotion* locomotion = playerLocomotion_.Get();
    // Missing locomotion counts as airborne, so the routine keeps waiting.
    return locomotion != nullptr && locomotion->IsGrounded();
}

platform::Routine JumpSequencer::JumpRoutine(std::int32_t count) {
    co_await platform::WaitUntil{[this] { return Grounded(); }};
    while (count > 0) {
        if (PlayerLocomotion* locomotion = playerLocomotion_.Get()) {
            locomotion->Jump();
        }
        // The jump starts at once (grounded), so the wait below lasts until it has landed.
        co_await platform::WaitUntil{[this] { return Grounded(); }};
        // The pause follows the last jump too: two jumps at 0.5 seconds wait 1 second in all.
        co_await platform::WaitForSeconds{jumpDelay};
        --count;
    }
}

}  // namespace player
