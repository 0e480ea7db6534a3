/*
 * While enabled, listens to the camera brain and copies the main camera's position to the second
 * camera after each matching update. The callback captures this, so OnDisable has to drop the
 * subscription.
 */
#include "world/camera_sync.h"

#include "platform/cameras.h"
#include "platform/virtual_cameras.h"

namespace world {

void CameraSync::OnEnable() {
    cameraUpdated_ =
        platform::CameraBrain::cameraUpdated().Subscribe([this](platform::CameraBrain& brain) {
            platform::Camera* output = brain.outputCamera();
            platform::GameObject* main = mainCamera.Get();
            platform::GameObject* second = secondCamera.Get();
            // Updates from a brain that drives some other camera are ignored.
            if (output == nullptr || main == nullptr || second == nullptr ||
                &output->gameObject() != main) {
                return;
            }
            second->transform().SetPosition(main->transform().position());
        });
}

void CameraSync::OnDisable() {
    cameraUpdated_.Reset();
}

}  // namespace world
