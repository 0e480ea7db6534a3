/*
 * Overrides a virtual camera's computed position through a stage hook that OnEnable adds and
 * OnDisable removes. The hook captures `this`, so it must not outlive the component.
 */
#include "world/camera_axis_locker.h"

namespace world {

void CameraAxisLocker::PostPipelineStageCallback(platform::CameraStage stage,
                                                 platform::CameraState& state) const {
    // Earlier stages are left alone, so the fixed values are applied to the finished position.
    if (stage != platform::CameraStage::Finalize) {
        return;
    }
    if (lockXAxis) {
        state.position.x = positionX;
    }
    if (lockYAxis) {
        state.position.y = positionY;
    }
}

void CameraAxisLocker::OnEnable() {
    auto* camera = GetComponent<platform::VirtualCamera>();
    if (camera == nullptr) {
        return;
    }
    // Kept as a handle so that OnDisable can tell whether the camera still exists before
    // unhooking.
    hooked_ = platform::Handle<platform::VirtualCamera>(camera);
    hook_ = camera->AddStageHook([this](platform::VirtualCamera&, platform::CameraStage stage,
                                        platform::CameraState& state,
                                        float) { PostPipelineStageCallback(stage, state); });
}

void CameraAxisLocker::OnDisable() {
    if (platform::VirtualCamera* camera = hooked_.Get()) {
        camera->RemoveStageHook(hook_);
    }
    hooked_.Reset();
    hook_ = 0;
}

}  // namespace world
