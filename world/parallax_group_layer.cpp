/*
 * Shifts a scenery group by a share of the camera's movement since the last update. Start records
 * the camera's position, and the brain's updates then drive Follow, which moves the group and
 * wraps it when it leaves the view.
 */
#include "world/parallax_group_layer.h"

#include "platform/cameras.h"
#include "platform/virtual_cameras.h"

namespace world {
namespace {

const platform::Camera* CameraOf(const platform::Handle<platform::GameObject>& object) {
    if (const platform::GameObject* found = object.Get()) {
        return found->GetComponent<platform::Camera>();
    }
    return platform::Camera::main();
}

}  // namespace

void ParallaxGroupLayer::Start() {
    if (const platform::Camera* camera = CameraOf(cameraObject)) {
        lastCameraX_ = camera->transform().position().x;
    }
    started_ = true;
}

void ParallaxGroupLayer::OnEnable() {
    cameraUpdated_ =
        platform::CameraBrain::cameraUpdated().Subscribe([this](platform::CameraBrain&) {
            const platform::Camera* camera = CameraOf(cameraObject);
            // Before Start, lastCameraX_ is still 0 and the first difference would be a false
            // jump.
            if (started_ && camera != nullptr) {
                Follow(camera->transform().position().x, camera->view().worldWidth());
            }
        });
}

void ParallaxGroupLayer::OnDisable() {
    cameraUpdated_.Reset();
}

void ParallaxGroupLayer::Follow(float cameraX, float viewWidth) {
    platform::Vec2 at = transform().position();
    at.x += (cameraX - lastCameraX_) * parallaxFactor;
    lastCameraX_ = cameraX;
    // With a layer 4 wide and a view 10 wide, the limit is 7 and the span 14: a group 7.1 behind
    // the camera lands 6.9 ahead, inside the limit, so it doesn't hop back.
    const float span = layerSize.x + viewWidth;
    if (cameraX - at.x > viewWidth / 2.0f + layerSize.x / 2.0f) {
        at.x += span;
    } else if (cameraX - at.x < -layerSize.x / 2.0f - viewWidth / 2.0f) {
        at.x -= span;
    }
    transform().SetPosition(at);
}

}  // namespace world
