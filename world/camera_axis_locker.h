#pragma once

#include "platform/objects.h"
#include "platform/virtual_cameras.h"

namespace world {

/// Pins chosen axes of a virtual camera's computed position: after the pipeline's final stage
/// each locked axis takes its fixed value, the others keep what the pipeline computed. Put it
/// on the virtual camera's object; it hooks into that camera while enabled.
class CameraAxisLocker final : public platform::Component {
public:
    bool lockXAxis = false;
    float positionX = 0.0f;
    bool lockYAxis = false;
    float positionY = 0.0f;

    /// The adjustment itself, as the camera's stage hook runs it.
    void PostPipelineStageCallback(platform::CameraStage stage, platform::CameraState& state) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<platform::VirtualCamera> hooked_;
    platform::ListenerId hook_ = 0;
};

}  // namespace world
