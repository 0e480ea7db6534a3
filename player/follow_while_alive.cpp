/*
 * Detaches the camera from its target while the character is dropped or out of bounds, and
 * attaches it again afterwards.
 */
#include "player/follow_while_alive.h"

#include "player/player_health.h"

namespace player {

void FollowWhileAlive::Awake() {
    if (!view) {
        view = platform::Handle<platform::VirtualCamera>(GetComponent<platform::VirtualCamera>());
    }
}

void FollowWhileAlive::Update() {
    platform::VirtualCamera* camera = view.Get();
    const PlayerHealth* character = health.Get();
    if (camera == nullptr || character == nullptr) {
        return;
    }
    const bool falling = character->IsDropped() || character->IsOutOfBounds();
    // Acts only on the first falling frame; later the follow target is already null, so the
    // remembered one is not overwritten.
    if (falling && camera->follow() != nullptr) {
        followed_ = camera->follow()->gameObject().handle();
        camera->SetFollow(nullptr);
    } else if (!falling && camera->follow() == nullptr) {
        // A target destroyed meanwhile leaves the camera still.
        if (platform::GameObject* target = followed_.Get()) {
            camera->SetFollow(&target->transform());
        }
        followed_.Reset();
    }
}

}  // namespace player
