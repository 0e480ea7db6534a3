#pragma once

#include "platform/objects.h"
#include "platform/subscription.h"

namespace world {

/// Keeps a second camera on the main one: after every brain update that drives `mainCamera`,
/// `secondCamera` (if any) is moved to the main camera's position.
class CameraSync final : public platform::Component {
public:
    platform::Handle<platform::GameObject> mainCamera;
    platform::Handle<platform::GameObject> secondCamera;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription cameraUpdated_;
};

}  // namespace world
