#pragma once

#include "platform/objects.h"
#include "platform/virtual_cameras.h"

namespace world {

/// Switches between two virtual cameras by priority; the camera brain blends between them.
class CameraBlender final : public platform::Component {
public:
    platform::Handle<platform::VirtualCamera> vCam1;
    platform::Handle<platform::VirtualCamera> vCam2;

    /// Flips `isOn`: on, `vCam2` takes over (its priority becomes `vCam1`'s + 1); off, `vCam1`
    /// takes over again (`vCam2`'s priority becomes `vCam1`'s - 1). Either camera missing:
    /// only the flag flips.
    void TogglePriority();
    bool isOn() const { return isOn_; }

private:
    bool isOn_ = false;
};

}  // namespace world
