/*
 * Rolls a chance on each attack and, on success, starts a delayed routine that spawns a
 * projectile. The ability and its pending routines share a liveness flag: the ability owns it,
 * each routine holds it weakly and checks it after the wait. Ending the activation therefore
 * cancels its outstanding shots without tracking them.
 */
#include "abilities/shot_on_attack.h"

#include <utility>

#include "audio/sound_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_combat.h"

namespace abilities {
namespace {

// Holds copies only: the ability itself may be gone by the time the wait ends.
platform::Routine SpawnAfterDelay(std::weak_ptr<bool> live,
                                  platform::Handle<player::Player> shooter, float delay,
                                  platform::Vec2 offset, std::string projectile) {
    co_await platform::WaitForSeconds{delay};
    const std::shared_ptr<bool> stillLive = live.lock();
    player::Player* owner = shooter.Get();
    // The pointer is gone once the ability has let go of it; the value covers the case where
    // something else still holds it. The handle yields null when the player no longer exists.
    if (!stillLive || !*stillLive || owner == nullptr || owner->IsDead()) {
        co_return;
    }
    // Read after the wait, so the shot starts where the character is now, not where it attacked.
    platform::Vec2 at = owner->transform().position();
    if (const player::PlayerCombat* combat = owner->Combat()) {
        if (const platform::GameObject* point = combat->shootingPoint.Get()) {
            at = point->transform().position();
        }
    }
    if (platform::Templates::Instantiate(projectile, at + offset) != nullptr) {
        audio::PlaySound("AbilityShot");
    }
}

}  // namespace

std::unique_ptr<Ability> ShotOnAttack::Clone() const {
    auto copy = std::make_unique<ShotOnAttack>();
    copy->CopyNamesFrom(*this);
    copy->procChance = procChance;
    copy->spawnDelay = spawnDelay;
    copy->spawnOffset = spawnOffset;
    copy->projectileTemplate = projectileTemplate;
    return copy;
}

void ShotOnAttack::OnActivate() {
    // A new flag for each activation: a shot pending from an earlier one stays cancelled even if
    // the ability is switched on again during its wait.
    live_ = std::make_shared<bool>(true);
    onAttack_ = core::Events::onAttack.Subscribe(*this, &ShotOnAttack::OnAttack);
}

void ShotOnAttack::OnDeactivate() {
    onAttack_.Reset();
    if (live_) {
        *live_ = false;
    }
    live_.reset();
}

void ShotOnAttack::OnAttack() {
    player::Player* owner = player();
    // With a chance of 0.05 a draw of 0.03 fires and 0.4 does not. The strict comparison makes a
    // chance of 1 fire on every draw.
    if (owner == nullptr || !live_ || platform::Random::Range(0.0f, 1.0f) > procChance) {
        return;
    }
    platform::Routine routine = SpawnAfterDelay(live_, platform::Handle<player::Player>(*owner),
                                                spawnDelay, spawnOffset, projectileTemplate);
    // Without a game manager the player runs the routine instead.
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->StartAuxRoutine(std::move(routine));
    } else {
        owner->StartRoutine(std::move(routine));
    }
}

}  // namespace abilities
