#include <cmath>

#include "platform/ui_effects.h"

namespace platform {

void HighlightPulse::Play(RectTransform& target) {
    target_ = target;
    playing_ = true;
    time_ = 0;
}

void HighlightPulse::Stop() {
    playing_ = false;
    target_.Reset();
}

float HighlightPulse::phase() const {
    if (period <= 0) {
        return 0;
    }
    return std::fmod(time_, period) / period;
}

void HighlightPulse::UiTick(float dt) {
    if (playing_) {
        time_ += dt;
    }
}

void HighlightPulse::Draw(UiPainter& painter, const UiDrawContext& context) {
    RectTransform* target = target_.Get();
    if (!playing_ || target == nullptr || !target->gameObject().activeInHierarchy()) {
        return;
    }
    const float p = phase();
    // Grow outwards while fading, so each pulse reads as a ring leaving the target.
    const float k = context.unitsToPixels;
    const int grow = static_cast<int>(std::lround(growth * k * p));
    const int thick = std::max(1, static_cast<int>(std::lround(thickness * k)));
    const RectInt base = target->framebufferRect();
    const RectInt ring{base.x - thick - grow, base.y - thick - grow,
                       base.width + 2 * (thick + grow), base.height + 2 * (thick + grow)};
    Color32 colour = FinalColour(context.alpha);
    colour.a = static_cast<std::uint8_t>(colour.a * (1.0f - p));
    // The pulse belongs to its target, not to the clip of wherever this object sits.
    const RectInt clip = painter.clip();
    painter.SetClip(painter.Bounds());
    painter.StrokeRect(ring, thick, colour);
    painter.SetClip(clip);
}

}  // namespace platform
