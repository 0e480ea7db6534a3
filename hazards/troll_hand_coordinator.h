#pragma once

#include "platform/objects.h"

namespace hazards {

/// The troll's hands: every frame they close in on the player's tile (x rounded to the nearest
/// whole step, halves to even; y held to [-2, 2]) by `followSpeed` times the frame time of the
/// remaining distance.
class TrollHandCoordinator final : public platform::Component {
public:
    platform::Handle<platform::GameObject> playerTransform;
    float followSpeed = 5.0f;

    /// Where the hands head for, given the player's position.
    static platform::Vec2 Target(platform::Vec2 player);

    void Update() override;
};

}  // namespace hazards
