#pragma once

#include "platform/objects.h"
#include "platform/virtual_cameras.h"

namespace player {

class PlayerHealth;

/// Keeps a follow view still while the dead character's body drops out of the world unseen,
/// so the view stays on the wisp; it follows again after a revive.
class FollowWhileAlive final : public platform::Component {
public:
    /// The view that follows the character (the one on this object when not set).
    platform::Handle<platform::VirtualCamera> view;
    platform::Handle<PlayerHealth> health;

    void Awake() override;
    void Update() override;

private:
    platform::Handle<platform::GameObject> followed_;
};

}  // namespace player
