/*
 * Makes a target swell and shrink while a fading ring grows out of it. Play picks the target,
 * UiTick advances time and sets the scale, and Draw derives the ring from the same phase. The
 * target's own scale is saved on the first scaling tick and put back by Play or Stop.
 */
#include <cmath>

#include "platform/ui_effects.h"

namespace platform {

void HighlightPulse::Play(RectTransform& target) {
    // Must run before target_ changes, or the old target would keep its swollen scale.
    RestoreScale();
    target_ = target;
    playing_ = true;
    time_ = 0;
}

void HighlightPulse::Stop() {
    RestoreScale();
    playing_ = false;
    target_.Reset();
}

void HighlightPulse::RestoreScale() {
    if (scaled_) {
        if (RectTransform* t = target_.Get()) {
            t->SetLocalScale(baseScale_);
        }
        scaled_ = false;
    }
}

float HighlightPulse::phase() const {
    if (period <= 0) {
        return 0;
    }
    // Runs from 0 up to but not including 1, then repeats.
    return std::fmod(time_, period) / period;
}

void HighlightPulse::UiTick(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    RectTransform* t = target_.Get();
    if (t == nullptr || scaleAmount <= 0) {
        return;
    }
    if (!scaled_) {
        baseScale_ = t->localScale();
        scaled_ = true;
    }
    const float swell = 1.0f + scaleAmount * std::sin(phase() * 3.14159265f);
    // Scaling from the saved base stops the swell compounding each tick. With scaleAmount 0.1 the
    // factor goes 1, 1.1 at half phase, and back towards 1.
    t->SetLocalScale(baseScale_ * swell);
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
    // Each side moves out by thick + grow: with 2 and 6, a 100-wide target gets a 116-wide ring.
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
