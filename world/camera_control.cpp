/*
 * Places the object at the followed player's position plus the offset on each late update, or
 * leaves it alone without a player.
 */
#include "world/camera_control.h"

namespace world {

void CameraControl::LateUpdate() {
    platform::GameObject* followed = player.Get();
    if (followed == nullptr) {
        return;
    }
    const platform::Vec2 target = followed->transform().position();
    const platform::Vec2 own = transform().position();
    transform().SetPosition({target.x + offset.x, trackY ? target.y + offset.y : own.y});
}

}  // namespace world
