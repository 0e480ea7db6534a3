#include "player/autoplay.h"

#include <cmath>
#include <optional>

#include "core/events.h"
#include "core/game_manager.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_locomotion.h"
#include "player/tile_lookup.h"
#include "world/game_layers.h"
#include "world/ld.h"

namespace player {
namespace {

bool autoplayEnabled = false;
bool autoplayCareless = false;

bool OnUnsteadyGround(std::int32_t step) {
    const world::TileData* tile = world::LD::tiles.GetTile(step);
    const platform::GameObject* object = tile != nullptr ? tile->tileObject.Get() : nullptr;
    return object != nullptr && object->GetComponent<platform::Rigidbody2D>() != nullptr;
}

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

bool Autoplay::ThreatAt(std::int32_t step) {
    // A living enemy or an unbroken trap keeps a collider on the enemy layer over its tile's
    // surface; a fallen enemy's tombstone has none.
    const std::optional<platform::Vec2> tile = TileLookup::TilePosition(step);
    return tile && platform::Physics2D::OverlapCircle(
                       {tile->x, tile->y + 0.4f}, 0.45f,
                       platform::LayerMask::Bit(world::GameLayers::Enemies)) != nullptr;
}

bool Autoplay::ShotIncoming(platform::Vec2 at, float seconds) {
    constexpr float kLookAhead = 8.0f;
    for (const platform::Collider2D* shot : platform::Physics2D::OverlapCircleAll(
             {at.x + kLookAhead * 0.5f, at.y + 0.4f}, kLookAhead * 0.5f,
             platform::LayerMask::Bit(world::GameLayers::Projectiles))) {
        const platform::Rigidbody2D* body = shot->attachedRigidbody();
        const platform::Vec2 position = shot->transform().position();
        const float speed = body != nullptr ? -body->velocity().x : 0.0f;
        // Only a shot still flying towards the character, at the height it would be hit.
        if (speed > 0.0f && position.x > at.x - 0.25f &&
            std::abs(position.y - (at.y + 0.4f)) < 0.8f && (position.x - at.x) / speed < seconds) {
            return true;
        }
    }
    return false;
}

void Autoplay::OnEnable() {
    onBlock_ = core::Events::onBlock.Subscribe(*this, &Autoplay::OnBlock);
}

void Autoplay::OnDisable() {
    onBlock_.Reset();
}

void Autoplay::OnBlock() {
    lastBlockAt_ = platform::Time::time();
}

bool Autoplay::ShooterAt(std::int32_t step) {
    const world::TileData* tile = world::LD::tiles.GetTile(step);
    return tile != nullptr && tile->entity == "enemy_ranged" && ThreatAt(step);
}

bool Autoplay::WaitForShooter(std::int32_t step) {
    if (!ShooterAt(step + 2)) {
        return false;
    }
    // Beside a shooter its shot arrives too soon to guard: go in while it reloads.
    const float now = platform::Time::time();
    if (waitingAtStep_ != step) {
        waitingAtStep_ = step;
        waitingSince_ = now;
    }
    const bool justBlocked = lastBlockAt_ >= 0.0f && now - lastBlockAt_ < 0.25f;
    return !justBlocked && now - waitingSince_ < shooterPatience;
}

bool Autoplay::TapIfOffered(std::string_view name) {
    platform::GameObject* object = platform::GameObject::Find(name);
    auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr || !object->activeInHierarchy() || !button->IsInteractable()) {
        return false;
    }
    // A moment to read the offer, as a player would.
    if (offerSeenAt_ < 0.0f) {
        offerSeenAt_ = platform::Time::unscaledTime();
    }
    if (platform::Time::unscaledTime() - offerSeenAt_ < kReadSeconds) {
        return true;
    }
    offerSeenAt_ = -1.0f;
    button->Press();
    return true;
}

void Autoplay::Update() {
    InputManager* input = InputManager::Instance();
    const Player* player = Player::Instance();
    if (input == nullptr || player == nullptr) {
        return;
    }
    if (InputManager::InputLocked()) {
        // A safe zone's reward panel waits for a pick: take the first blessing offered.
        TapIfOffered("Reward Button 0") || TapIfOffered("Continue Button");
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
    const std::int32_t step = core::GameManager::Session().step();
    if (locomotion->IsGrounded()) {
        // Ground that can fall away (its tile has a body of its own) is no place to wait, and
        // nor is anywhere for long.
        if (OnUnsteadyGround(step) ||
            platform::Time::time() - IdleCheck::lastAction > idlePatience) {
            input->BindJump();
            return;
        }
        if (ShotIncoming(at, shotWarningTime)) {
            if (!combat->IsGuarded) {
                input->BindDefense();
                ++shotsGuarded_;
            }
            return;
        }
        if (ThreatAt(step + 1)) {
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
        if (WaitForShooter(step)) {
            if (!combat->IsGuarded) {
                input->BindDefense();
            }
            return;
        }
        input->BindJump();
        return;
    }
    // In the air, ask again as a held button would, unless the tile after the landing is
    // taken, a shot is on its way or the landing is where a shooter is waited out: then land
    // and deal with it first.
    if (!ThreatAt(step + 2) && !ShotIncoming(at, shotWarningTime + 0.5f) && !ShooterAt(step + 3)) {
        input->BindJump();
    }
}

}  // namespace player
