#pragma once

#include "platform/objects.h"
#include "platform/sprites.h"

namespace world {

/// The checkpoint tile halfway through a biome: landing on it fires `onCheckpointReached` and
/// sends its flame up, fading out.
class TileCheckpoint final : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> flameRenderer;
    float moveDistance = 1.5f;
    float moveDuration = 1.0f;

    void OnCollisionEnter2D(platform::Collider2D& other) override;

private:
    bool reached_ = false;
};

}  // namespace world
