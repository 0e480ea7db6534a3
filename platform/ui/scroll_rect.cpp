/*
 * Scrolls a content element under a viewport by dragging, and afterwards by inertia or a spring
 * back to the edge. CalculateOffset is the shared rule: it tells how far content must move to
 * cover the view again, and dragging, ticking and clamping all build on it. While a drag lasts,
 * UiTick samples the content's speed; once it ends, the same method spends that speed. Bounds are
 * measured in the viewport's local space, and listeners hear of a move after it is applied.
 */
#include "platform/ui_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A damped spring step: moves current towards target over roughly smoothTime and updates velocity
// for the next call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Falls back to this object's own rectangle when no viewport is set.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // Grows ever more slowly and never reaches viewSize, keeping the sign of the stretch. A
    // stretch of 100 in a view of 200 yields about 43.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (view == nullptr) {
        return {};
    }
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (view == nullptr || c == nullptr) {
        // Without content the bounds equal the view, so nothing is hidden and no correction
        // arises.
        return ViewBounds();
    }
    // The content's corners in the viewport's local space.
    const RectSpace viewSpace = view->space();
    const RectSpace contentSpace = c->space();
    const Rect cr = contentSpace.rect;
    const Vec2 a = viewSpace.ToLocal(contentSpace.ToWorld({cr.x, cr.y}));
    const Vec2 b = viewSpace.ToLocal(contentSpace.ToWorld({cr.x + cr.width, cr.y + cr.height}));
    Bounds bounds{{std::min(a.x, b.x), std::min(a.y, b.y)},
                  {std::max(a.x, b.x), std::max(a.y, b.y)}};

    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    const Bounds view_ = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = Axis(view_.max, axis) - Axis(view_.min, axis);
        const float size = Axis(bounds.max, axis) - Axis(bounds.min, axis);
        const float excess = viewSize - size;
        if (excess > 0) {
            const float p = Axis(pivot, axis);
            // A view of 200 and content of 50 leave 150 to fill. With pivot 1 all of it is added
            // at the low end, which pins the content to the top or right.
            Axis(bounds.min, axis) -= excess * p;
            Axis(bounds.max, axis) += excess * (1.0f - p);
        }
    }
    return bounds;
}

// Returns the correction for content moved by delta, zero on an axis that still covers the view.
// If the left edge would end 30 inside the view, x is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == ScrollMovement::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 min = content.min + delta;
    const Vec2 max = content.max + delta;
    if (horizontal) {
        if (min.x > view.min.x) {
            offset.x = view.min.x - min.x;
        } else if (max.x < view.max.x) {
            offset.x = view.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < view.max.y) {
            offset.y = view.max.y - max.y;
        } else if (min.y > view.min.y) {
            offset.y = view.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    Vec2 current = c->anchoredPosition();
    // A direction that is switched off keeps its current value, whatever the caller computed.
    if (!horizontal) {
        anchored.x = current.x;
    }
    if (!vertical) {
        anchored.y = current.y;
    }
    // Listeners are called only on a real change, so a resting list stays quiet.
    if (anchored != current) {
        c->SetAnchoredPosition(anchored);
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = Axis(content.max, axis) - Axis(content.min, axis);
        const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
        const float hidden = contentSize - viewSize;
        if (hidden <= 0.001f) {
            // With nothing hidden a division would blow up, so the answer is simply one end or the
            // other.
            Axis(result, axis) = Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
        } else {
            // 0 shows the low end and 1 the high end. Content of 500 in a view of 200 hides 300;
            // with 150 of that below the view the result is 0.5.
            Axis(result, axis) = (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetAxisNormalized(float value, int axis) {
    RectTransform* c = content_.Get();
    if (c == nullptr) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = (Axis(content.max, axis) - Axis(content.min, axis)) -
                         (Axis(view.max, axis) - Axis(view.min, axis));
    // The inverse of normalizedPosition: finds where the content's low edge must lie, then moves
    // by the difference.
    const float wantedMin = Axis(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float move = wantedMin - Axis(content.min, axis);
    if (std::abs(move) > 0.01f) {
        Axis(position, axis) += move;
        c->SetAnchoredPosition(position);
        // Drops the speed on this axis, or leftover inertia would carry the content away from the
        // requested place.
        Axis(velocity_, axis) = 0;
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetAxisNormalized(position.x, 0);
    SetAxisNormalized(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxisNormalized(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxisNormalized(value, 1);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // A new press halts content that is still coasting.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (view == nullptr || c == nullptr) {
        return;
    }
    // From the press, not from where the drag threshold was crossed, so content stays under
    // the finger.
    pointerStartLocal_ = view->InverseTransformPoint(e.pressPosition);
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (!dragging_ || view == nullptr || c == nullptr) {
        return;
    }
    const Vec2 local = view->InverseTransformPoint(e.position);
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    // The bounds reflect where the content is now, so the delta is taken from its current
    // position, not from the start of the drag.
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        const Bounds v = ViewBounds();
        if (offset.x != 0) {
            // Adding the offset has put the content exactly on its edge; this gives back a damped
            // part of the pull. Dragged 100 too far in a view of 200, it rests about 43 past the
            // edge.
            position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, as UiTick needs it to coast.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UiLayout() {
    if (RectTransform* view = viewport()) {
        view->SetClipsChildren(true);
    }
}

void ScrollRect::UiTick(float dt) {
    RectTransform* c = content_.Get();
    // A zero step must be refused because the speed sample below divides by dt.
    if (c == nullptr || dt <= 0) {
        return;
    }
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity_, axis);
                // Position plus offset is the resting place at the edge, and elasticity serves as
                // the smoothing time.
                Axis(position, axis) =
                    SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis),
                               speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) {
                    speed = 0;
                }
                // The spring only approaches the edge; settle on it once it is this close.
                const float left =
                    Axis(c->anchoredPosition(), axis) + Axis(offset, axis) - Axis(position, axis);
                if (std::abs(left) < 0.01f && speed == 0) {
                    Axis(position, axis) += left;
                }
                Axis(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: a rate of
                // 0.25 leaves a quarter of the speed after one second, however many ticks that
                // took.
                Axis(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::abs(Axis(velocity_, axis)) < 1.0f) {
                    Axis(velocity_, axis) = 0;
                }
                Axis(position, axis) += Axis(velocity_, axis) * dt;
            } else {
                Axis(velocity_, axis) = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Removes this tick's overshoot before it is applied, so clamped content is not shown
            // past its edge.
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && havePrevious_) {
        // Measured from the content's actual movement, so resistance at the edge lowers the speed
        // too.
        const Vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends over several ticks to smooth out jitter: a step of 0.02 s takes in 20% of the new
        // sample, and from 0.1 s on it replaces the old value.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10.0f));
    }
    // Recorded on ticks without a drag as well, so the first sample of a drag has a recent
    // position to compare with.
    previousPosition_ = c->anchoredPosition();
    havePrevious_ = true;
}

}  // namespace platform
