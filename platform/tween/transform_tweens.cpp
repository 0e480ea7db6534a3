#include "platform/objects.h"
#include "platform/tween.h"

namespace platform {

TweenTarget Tweens::TargetOf(Transform& transform) {
    // A transform lives exactly as long as its object, so the object's handle tells liveness.
    return {.key = &transform,
            .alive = [object = transform.gameObject().handle()] { return bool(object); }};
}

namespace {

Tween OnTransform(Transform& transform, Tween tween) {
    tween.SetTarget(Tweens::TargetOf(transform));
    return tween;
}

}  // namespace

Tween Tween::Move(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->position(); },
                                     [t](Vec2 v) { t->SetPosition(v); }, end, duration));
}

Tween Tween::MoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->position().x; },
                                     [t](float x) {
                                         t->SetPosition({x, t->position().y});
                                     },
                                     end, duration));
}

Tween Tween::MoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->position().y; },
                                     [t](float y) {
                                         t->SetPosition({t->position().x, y});
                                     },
                                     end, duration));
}

Tween Tween::MoveLocal(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localPosition(); },
                                     [t](Vec2 v) { t->SetLocalPosition(v); }, end, duration));
}

Tween Tween::MoveLocalX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localPosition().x; },
                                     [t](float x) {
                                         t->SetLocalPosition({x, t->localPosition().y});
                                     },
                                     end, duration));
}

Tween Tween::MoveLocalY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localPosition().y; },
                                     [t](float y) {
                                         t->SetLocalPosition({t->localPosition().x, y});
                                     },
                                     end, duration));
}

Tween Tween::Scale(Transform& transform, Vec2 end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localScale(); },
                                     [t](Vec2 v) { t->SetLocalScale(v); }, end, duration));
}

Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec2{end, end}, duration);
}

Tween Tween::ScaleX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localScale().x; },
                                     [t](float x) {
                                         t->SetLocalScale({x, t->localScale().y});
                                     },
                                     end, duration));
}

Tween Tween::ScaleY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return OnTransform(transform, To([t] { return t->localScale().y; },
                                     [t](float y) {
                                         t->SetLocalScale({t->localScale().x, y});
                                     },
                                     end, duration));
}

}  // namespace platform
