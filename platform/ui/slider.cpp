/*
 * Keeps a value within a range and maps it to and from a position along one axis. Pointer input
 * becomes a 0 to 1 fraction in UpdateFromPointer(), then a value, and passes through Clean() and
 * Set(), where it is stored and the event raised. UiLayout() goes the other way, from value to
 * fraction to the anchors of the fill and handle.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui_selectables.h"

namespace platform {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::Clean(float v) const {
    // The ends may be given in reverse, and std::clamp needs its lower bound first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    if (cleaned == value_) {
        return;
    }
    // Stored and laid out before the event, so listeners see the new value and position.
    value_ = cleaned;
    UiLayout();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 4 between min 10 and max 0 gives
    // -6 / -10 = 0.6.
    if (std::abs(max_ - min_) < 1e-6f) {
        return 0.0f;
    }
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::UpdateFromPointer(Vec2 screenPoint) {
    // The track is the parent of the handle, else of the fill, else the slider's own rectangle.
    RectTransform* container = nullptr;
    if (RectTransform* h = handle_.Get()) {
        container = h->parentRect();
    } else if (RectTransform* f = fill_.Get()) {
        container = f->parentRect();
    }
    if (container == nullptr) {
        container = GetComponent<RectTransform>();
    }
    if (container == nullptr) {
        return;
    }
    const RectSpace space = container->space();
    const Vec2 local = space.ToLocal(screenPoint);
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? space.rect.width : space.rect.height;
    if (extent <= 0) {
        return;
    }
    float n = horizontal ? (local.x - space.rect.x) / extent : (local.y - space.rect.y) / extent;
    n = std::clamp(n, 0.0f, 1.0f);
    // The fraction is measured from the rectangle's low edge, so reversed directions flip it: 0.25
    // becomes 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) {
        UpdateFromPointer(e.position);
    }
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) {
        UpdateFromPointer(e.position);
    }
}

void Slider::UiLayout() {
    Selectable::UiLayout();
    const float n = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fill_.Get()) {
        Vec2 lo = fill->anchorMin();
        Vec2 hi = fill->anchorMax();
        // a and b alias one axis of lo and hi, so the anchors on the other axis are written back
        // unchanged. At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        float& a = horizontal ? lo.x : lo.y;
        float& b = horizontal ? hi.x : hi.y;
        a = reverse ? 1.0f - n : 0.0f;
        b = reverse ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 lo = handle->anchorMin();
        Vec2 hi = handle->anchorMax();
        const float at = reverse ? 1.0f - n : n;
        (horizontal ? lo.x : lo.y) = at;
        (horizontal ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

}  // namespace platform
