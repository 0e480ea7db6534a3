#pragma once

#include <string>

#include "platform/objects.h"

namespace hazards {

/// Fires shots: `SpawnProjectile` (an animation event of a ranged enemy's attack) creates one
/// projectile from `projectileTemplate` at `spawnTransform`'s position.
class ProjectileSpawner : public platform::Component {
public:
    /// Name of the animation event that calls `SpawnProjectile`.
    static constexpr const char* kSpawnEvent = "SpawnProjectile";

    std::string projectileTemplate;
    /// Where shots appear; the spawner's own object when empty.
    platform::Handle<platform::GameObject> spawnTransform;

    /// Hooks `SpawnProjectile` to the animator's event on the same object, if any.
    void Start() override;

    /// The new shot, or nullptr when the template is unknown.
    platform::GameObject* SpawnProjectile();
};

}  // namespace hazards
