#include "player/follow_camera.h"

#include <algorithm>

#include "platform/time.h"
#include "player/player.h"
#include "player/player_health.h"

namespace player {

void FollowCamera::Start() {
    // Start on the target rather than easing in from wherever the camera was built.
    Follow(1.0e6f);
}

void FollowCamera::LateUpdate() {
    Follow(platform::Time::deltaTime());
}

void FollowCamera::Follow(float deltaTime) {
    const platform::GameObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    // A dead character's body drops out of the world unseen; the view stays on its wisp.
    if (const Player* player = followed->GetComponent<Player>()) {
        if (const PlayerHealth* health = player->Health();
            health != nullptr && (health->IsDropped() || health->IsOutOfBounds())) {
            return;
        }
    }
    const platform::Vec2 goal = followed->transform().position() + offset;
    const platform::Vec2 at = transform().position();
    const float blend = std::clamp(verticalEase * deltaTime, 0.0f, 1.0f);
    transform().SetPosition({goal.x, at.y + (goal.y - at.y) * blend});
}

}  // namespace player
