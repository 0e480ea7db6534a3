#pragma once

#include <string>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/ui_graphics.h"

namespace ui {

/// A short text over the action ("2", "Evade", "+3") that rises and fades, then goes away.
/// Its animation starts on the first frame after it was made, so `SetText` settings apply.
class FloatingText final : public platform::Component {
public:
    platform::Handle<platform::Text> text;
    /// Seconds of the rise and fade.
    float duration = 2.0f;
    /// Added to the position at once when the animation starts (world units).
    platform::Vec2 offset{0.0f, 0.25f};
    /// Distance travelled (world units).
    platform::Vec2 movement{0.0f, 1.0f};
    platform::Ease easeType = platform::Ease::OutCubic;

    /// Sets the message; a critical one is red, bold, half as large again, rises 1.5 and
    /// lasts half as long again.
    void SetText(const std::string& message, bool isCritical);

    void Start() override;
};

}  // namespace ui
