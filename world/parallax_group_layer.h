#pragma once

#include "platform/objects.h"
#include "platform/subscription.h"

namespace world {

/// A group of scenery (clouds, far props) that drifts with `parallaxFactor` of the camera's
/// motion and wraps to the other side of the view once it has left it entirely, so a few
/// pieces fill an endless sky. `layerSize` is the group's extent in world units.
class ParallaxGroupLayer final : public platform::Component {
public:
    float parallaxFactor = 0.5f;
    platform::Handle<platform::GameObject> cameraObject;
    platform::Vec2 layerSize{1.0f, 1.0f};

    /// Moves the group for a camera now at `cameraX`, whose view is `viewWidth` wide.
    void Follow(float cameraX, float viewWidth);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float lastCameraX_ = 0.0f;
    bool started_ = false;
    platform::Subscription cameraUpdated_;
};

}  // namespace world
