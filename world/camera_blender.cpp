/*
 * Switches between two virtual cameras by setting the second's priority one above or one below the
 * first's.
 */
#include "world/camera_blender.h"

namespace world {

void CameraBlender::TogglePriority() {
    isOn_ = !isOn_;
    platform::VirtualCamera* first = vCam1.Get();
    platform::VirtualCamera* second = vCam2.Get();
    if (first == nullptr || second == nullptr) {
        return;
    }
    second->SetPriority(first->priority() + (isOn_ ? 1 : -1));
}

}  // namespace world
