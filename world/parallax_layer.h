#pragma once

#include "platform/objects.h"
#include "platform/subscription.h"

namespace world {

/// A background strip that follows the camera at `parallaxFactor` of its motion (1 keeps
/// level with it, 0 stands still) and repeats endlessly: each time the camera has gone one
/// strip length past it, it hops one length on. Build the strip from copies one `length`
/// apart so the hop is never seen. It moves after the camera brain's update each frame (or
/// when `Follow` is called).
class ParallaxLayer final : public platform::Component {
public:
    float parallaxFactor = 0.5f;
    /// The camera's object; none: the main camera's.
    platform::Handle<platform::GameObject> cameraObject;
    /// The strip's width in world units; 0 takes the width of the sprite on this object.
    float length = 0.0f;

    /// Places the layer for a camera at `cameraX`.
    void Follow(float cameraX);
    float startPos() const { return startPos_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float CameraX() const;

    float startPos_ = 0.0f;
    bool started_ = false;
    platform::Subscription cameraUpdated_;
};

}  // namespace world
