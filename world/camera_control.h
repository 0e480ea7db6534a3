#pragma once

#include "platform/math.h"
#include "platform/objects.h"

namespace world {

/// Keeps its object on the followed player: level with it horizontally plus `offset.x`, and
/// at its height plus `offset.y` only when `trackY` is set (otherwise the object's own height
/// is kept). Runs in LateUpdate, after the player has moved.
class CameraControl final : public platform::Component {
public:
    platform::Handle<platform::GameObject> player;
    platform::Vec2 offset;
    bool trackY = false;

    void LateUpdate() override;
};

}  // namespace world
