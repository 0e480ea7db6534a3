#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/sprite_renderer.h"

namespace player {

/// Flashes an object's sprites white by driving their "_FlashAmount" material property.
/// A plain object: its flash is a routine that a component runs.
class SpriteFlasher {
public:
    /// Collects the sprite renderers of `object` and its children whose material has
    /// "_FlashAmount"; others never flash.
    SpriteFlasher(platform::GameObject& object, float flashDuration, float flashAmount);

    /// Flashes floor(totalDuration / flashDuration) times, each half on and half off, over
    /// `totalDuration` seconds of game time. A total shorter than one flash, or a flash length
    /// of 0 or below, flashes nothing.
    platform::Routine DoFlash(float totalDuration);

    /// Number of flashes `DoFlash(totalDuration)` makes.
    int FlashCount(float totalDuration) const;
    /// Sets the property on every collected renderer still alive.
    void SetAmount(float amount) const;

    float flashDuration() const { return flashDuration_; }
    float flashAmount() const { return flashAmount_; }
    std::size_t rendererCount() const { return renderables_.size(); }

private:
    std::vector<platform::Handle<platform::SpriteRenderer>> renderables_;
    float flashDuration_;
    float flashAmount_;
};

}  // namespace player
