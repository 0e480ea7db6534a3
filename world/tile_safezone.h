#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/sprites.h"

namespace world {

/// A safe-zone tile's lights: off when it appears, on (a 0.3-second fade) when the player
/// lands on it.
class TileSafezone final : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> glowLightRenderer;
    platform::Handle<platform::SpriteRenderer> bulbLightRenderer1;
    platform::Handle<platform::SpriteRenderer> bulbLightRenderer2;
    platform::Color gradientLightOffColor{0.87f, 0.87f, 1.0f, 0.0f};
    platform::Color gradientLightOnColor{0.72f, 0.72f, 1.0f, 0.5f};

    void Start() override;
    void OnCollisionEnter2D(platform::Collider2D& other) override;

private:
    void SetLights(bool on, float duration);
};

}  // namespace world
