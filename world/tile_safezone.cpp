/*
 * Switches a safe-zone tile's two bulbs and its glow, at once when the tile starts and by a fade
 * when the player collides with it. Both paths go through `SetLights`, where a duration of 0 or
 * less sets the values directly.
 */
#include "world/tile_safezone.h"

#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/tween.h"

namespace world {

void TileSafezone::Start() {
    SetLights(false, 0.0f);
}

void TileSafezone::OnCollisionEnter2D(platform::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) {
        SetLights(true, 0.3f);
    }
}

void TileSafezone::SetLights(bool on, float duration) {
    for (const auto* bulb : {&bulbLightRenderer1, &bulbLightRenderer2}) {
        if (platform::SpriteRenderer* renderer = bulb->Get()) {
            // A fade still running could overwrite the new alpha, so it is stopped first.
            platform::Tweens::Kill(renderer);
            if (duration <= 0.0f) {
                renderer->SetAlpha(on ? 1.0f : 0.0f);
            } else {
                platform::Tween::Fade(*renderer, on ? 1.0f : 0.0f, duration);
            }
        }
    }
    if (platform::SpriteRenderer* glow = glowLightRenderer.Get()) {
        const platform::Color target = on ? gradientLightOnColor : gradientLightOffColor;
        platform::Tweens::Kill(glow);
        if (duration <= 0.0f) {
            glow->SetColor(target);
        } else {
            platform::Tween::ColorTo(*glow, target, duration);
        }
    }
}

}  // namespace world
