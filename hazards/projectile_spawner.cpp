/*
 * Creates a shot whenever the attack animation raises its event, or when called directly.
 */
#include "hazards/projectile_spawner.h"

#include "audio/sound_manager.h"
#include "platform/animation.h"

namespace hazards {

void ProjectileSpawner::Start() {
    if (auto* animator = GetComponent<platform::Animator>()) {
        // The handler holds a handle, not a raw pointer, so an event arriving after the spawner is
        // gone does nothing.
        animator->SetEventHandler(kSpawnEvent, [self = platform::Handle<ProjectileSpawner>(this)] {
            if (ProjectileSpawner* spawner = self.Get()) {
                spawner->SpawnProjectile();
            }
        });
    }
}

platform::GameObject* ProjectileSpawner::SpawnProjectile() {
    const platform::GameObject* at = spawnTransform.Get();
    const platform::Vec2 position =
        at != nullptr ? at->transform().position() : transform().position();
    platform::GameObject* shot =
        platform::Templates::Instantiate(projectileTemplate, position, nullptr);
    // An unknown template makes neither a shot nor a sound.
    if (shot != nullptr) {
        audio::PlaySound("EnemyShoot");
    }
    return shot;
}

}  // namespace hazards
