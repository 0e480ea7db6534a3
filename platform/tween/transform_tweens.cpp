/*
 * Builds the position and scale tweens of a transform. Whole-vector tweens go through
 * PropertyTween and single-axis ones through AxisTween, with a matching getter and setter pair in
 * world or local space. Each carries the target from TargetOf, and since the transform is reached
 * by plain address, that target's liveness test is what stops access once the object is gone.
 */
#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/tween/property_tween.h"

namespace platform {

using tween_detail::Axis;
using tween_detail::AxisTween;
using tween_detail::PropertyTween;

// The key is the transform's address, so Tweens::Kill and Tweens::IsTweening find these tweens
// when given that same pointer.
TweenTarget Tweens::TargetOf(Transform& transform) {
    // A transform lives exactly as long as its object, so the object's handle tells liveness.
    return {.key = &transform,
            .alive = [object = transform.gameObject().handle()] { return bool(object); }};
}

Tween Tween::Move(Transform& transform, Vec2 end, float duration) {
    return PropertyTween(transform, &Transform::position, &Transform::SetPosition, end, duration,
                         Tweens::TargetOf(transform));
}

// Each write reads the current position again and replaces x alone, so a MoveY running on the same
// transform keeps its progress.
Tween Tween::MoveX(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, Axis::X, end,
                     duration, Tweens::TargetOf(transform));
}

Tween Tween::MoveY(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, Axis::Y, end,
                     duration, Tweens::TargetOf(transform));
}

Tween Tween::MoveLocal(Transform& transform, Vec2 end, float duration) {
    return PropertyTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, end,
                         duration, Tweens::TargetOf(transform));
}

Tween Tween::MoveLocalX(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, Axis::X,
                     end, duration, Tweens::TargetOf(transform));
}

Tween Tween::MoveLocalY(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, Axis::Y,
                     end, duration, Tweens::TargetOf(transform));
}

Tween Tween::Scale(Transform& transform, Vec2 end, float duration) {
    return PropertyTween(transform, &Transform::localScale, &Transform::SetLocalScale, end,
                         duration, Tweens::TargetOf(transform));
}

// Uniform scale: an end of 2 becomes the vector (2, 2), and both axes run in one tween.
Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec2{end, end}, duration);
}

Tween Tween::ScaleX(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::localScale, &Transform::SetLocalScale, Axis::X, end,
                     duration, Tweens::TargetOf(transform));
}

Tween Tween::ScaleY(Transform& transform, float end, float duration) {
    return AxisTween(transform, &Transform::localScale, &Transform::SetLocalScale, Axis::Y, end,
                     duration, Tweens::TargetOf(transform));
}

}  // namespace platform
