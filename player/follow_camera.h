#pragma once

#include "platform/math.h"
#include "platform/objects.h"

namespace player {

/// Keeps its camera on a target: level with it horizontally (plus `offset.x`), and easing
/// towards its height (plus `offset.y`) so that steps up and down do not jolt the view. It
/// holds still while a dead player's body falls out of the world.
class FollowCamera final : public platform::Component {
public:
    platform::Handle<platform::GameObject> target;
    platform::Vec2 offset{2.0f, 2.5f};
    /// Fraction of the height gap closed per second (1 = at once).
    float verticalEase = 4.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Follow(float deltaTime);
};

}  // namespace player
