/*
 * Computes a strip's position from the camera's absolute position, so no error builds up between
 * updates. Start fixes the base offset startPos_, and each brain update then calls Follow, which
 * places the strip and shifts that offset by whole lengths.
 */
#include "world/parallax_layer.h"

#include "platform/cameras.h"
#include "platform/sprites.h"
#include "platform/virtual_cameras.h"

namespace world {

float ParallaxLayer::CameraX() const {
    if (const platform::GameObject* object = cameraObject.Get()) {
        return object->transform().position().x;
    }
    const platform::Camera* main = platform::Camera::main();
    return main != nullptr ? main->transform().position().x : 0.0f;
}

void ParallaxLayer::Start() {
    // Solves Follow's formula for the authored position: layer at 10, camera at 4 and factor 0.5
    // give 8, and 4 * 0.5 + 8 is 10 again.
    startPos_ = transform().position().x - CameraX() * parallaxFactor;
    if (length <= 0.0f) {
        if (const auto* renderer = GetComponent<platform::SpriteRenderer>();
            renderer != nullptr && renderer->sprite() != nullptr) {
            length = renderer->sprite()->worldSize().x;
        }
    }
    started_ = true;
}

void ParallaxLayer::OnEnable() {
    cameraUpdated_ =
        platform::CameraBrain::cameraUpdated().Subscribe([this](platform::CameraBrain&) {
            if (started_) {
                Follow(CameraX());
            }
        });
}

void ParallaxLayer::OnDisable() {
    cameraUpdated_.Reset();
}

void ParallaxLayer::Follow(float cameraX) {
    const platform::Vec2 at = transform().position();
    transform().SetPosition({cameraX * parallaxFactor + startPos_, at.y});
    if (length <= 0.0f) {
        return;
    }
    const float travelled = cameraX * (1.0f - parallaxFactor);
    // Equivalent to the camera being more than one length past the strip. The new offset shows at
    // the next Follow, since the position is already set.
    if (travelled > startPos_ + length) {
        startPos_ += length;
    } else if (travelled < startPos_ - length) {
        startPos_ -= length;
    }
}

}  // namespace world
