#include "player/autoplay.h"

#include "platform/physics.h"
#include "platform/time.h"
#include "player/hold_button.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_locomotion.h"

namespace player {
namespace {

bool autoplayEnabled = false;

}  // namespace

void SetAutoplay(bool enabled) {
    autoplayEnabled = enabled;
}

bool AutoplayEnabled() {
    return autoplayEnabled;
}

void Autoplay::Update() {
    InputManager* input = InputManager::Instance();
    const Player* player = Player::Instance();
    if (input == nullptr || player == nullptr || InputManager::InputLocked()) {
        return;
    }
    PlayerCombat* combat = player->Combat();
    const PlayerLocomotion* locomotion = player->Locomotion();
    if (combat != nullptr && locomotion != nullptr && locomotion->IsGrounded()) {
        // Something on the next tile: clear it before jumping onto it.
        const platform::Vec2 at = player->transform().position();
        const platform::Vec2 ahead{at.x + 1.0f, at.y + 0.5f};
        const bool enemyAhead = platform::Physics2D::OverlapCircle(ahead, attackReach * 0.5f,
                                                                   combat->enemyLayers) != nullptr;
        if (enemyAhead) {
            if (platform::Time::time() >= combat->nextAttackTime) {
                input->BindAttack();
                ++attacks_;
            } else if (!combat->IsGuarded) {
                input->BindDefense();
            }
            if (HoldButton* button = input->jumpButton.Get()) {
                button->Release();
            }
            return;
        }
    }
    if (HoldButton* button = input->jumpButton.Get()) {
        if (!button->isHolding) {
            button->Press();
        }
    } else {
        input->BindJump();
    }
}

}  // namespace player
