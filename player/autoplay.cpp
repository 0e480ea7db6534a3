#include "player/autoplay.h"

#include "platform/physics.h"
#include "platform/time.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_locomotion.h"

namespace player {
namespace {

bool autoplayEnabled = false;
bool autoplayCareless = false;

}  // namespace

void SetAutoplay(bool enabled, bool careless) {
    autoplayEnabled = enabled;
    autoplayCareless = careless;
}

bool AutoplayEnabled() {
    return autoplayEnabled;
}

bool AutoplayCareless() {
    return autoplayCareless;
}

bool Autoplay::EnemyAt(float x, float surface) const {
    const Player* player = Player::Instance();
    const PlayerCombat* combat = player != nullptr ? player->Combat() : nullptr;
    return combat != nullptr &&
           platform::Physics2D::OverlapCircle({x, surface + 0.5f}, attackReach * 0.5f,
                                              combat->enemyLayers) != nullptr;
}

void Autoplay::Update() {
    InputManager* input = InputManager::Instance();
    const Player* player = Player::Instance();
    if (input == nullptr || player == nullptr || InputManager::InputLocked()) {
        return;
    }
    const PlayerCombat* combat = player->Combat();
    const PlayerLocomotion* locomotion = player->Locomotion();
    if (combat == nullptr || locomotion == nullptr) {
        return;
    }
    if (careless) {
        input->BindJump();
        return;
    }
    const platform::Vec2 at = player->transform().position();
    if (locomotion->IsGrounded()) {
        if (EnemyAt(at.x + 1.0f, at.y)) {
            // Something on the next tile: clear it before jumping onto it, guarding while
            // the strike cools down.
            if (platform::Time::time() >= combat->nextAttackTime) {
                input->BindAttack();
                ++attacks_;
            } else if (!combat->IsGuarded) {
                input->BindDefense();
            }
            return;
        }
        input->BindJump();
        return;
    }
    // In the air, ask again as a held button would, unless the tile after the landing is
    // taken: then land and deal with it first.
    const platform::GameObject* target = locomotion->jumpPoint.Get();
    const platform::Vec2 landing = target != nullptr ? target->transform().position() : at;
    if (!EnemyAt(landing.x + 1.0f, landing.y)) {
        input->BindJump();
    }
}

}  // namespace player
