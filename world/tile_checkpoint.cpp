/*
 * Reports each landing of the player and, on the first one with a flame, plays a sound and starts
 * two tweens of equal length. One lifts the flame, the other fades it and then deactivates its
 * object.
 */
#include "world/tile_checkpoint.h"

#include "audio/sound_manager.h"
#include "core/events.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/tween.h"

namespace world {

void TileCheckpoint::OnCollisionEnter2D(platform::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) {
        return;
    }
    core::Events::onCheckpointReached.Trigger();
    platform::SpriteRenderer* flame = flameRenderer.Get();
    // The flame goes once; landing on the tile again only reports the checkpoint.
    if (flame == nullptr || reached_) {
        return;
    }
    reached_ = true;
    audio::PlaySound("Checkpoint");
    platform::Transform& rising = flame->transform();
    // The target is absolute: a flame at height 2 rises to 3.5 with the default distance.
    platform::Tween::MoveY(rising, rising.position().y + moveDistance, moveDuration)
        .SetEase(platform::Ease::OutSine);
    // The fade ends later, when the tile may already be erased, so the callback holds a handle and
    // checks it instead of keeping a pointer.
    const platform::Handle<platform::GameObject> object = flame->gameObject().handle();
    platform::Tween::Fade(*flame, 0.0f, moveDuration).OnComplete([object] {
        if (platform::GameObject* done = object.Get()) {
            done->SetActive(false);
        }
    });
}

}  // namespace world
