/*
 * Ties the animation core to a scene object: enabling registers the animator for ticking, and Tick
 * advances the core and hands its current sprite to the renderer.
 */
#include "platform/animation.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : AnimatorCore(std::move(controller)) {}

Animator::~Animator() {
    Animators::Unregister(*this);
}

void Animator::SetSpriteRenderer(SpriteRenderer* renderer) {
    renderer_ = Handle<SpriteRenderer>(renderer);
    // Set even for null, so that Awake does not replace a deliberate "no renderer" with the
    // object's own.
    rendererChosen_ = true;
}

void Animator::Awake() {
    SetOwner(&gameObject());
    if (!rendererChosen_) {
        renderer_ = Handle<SpriteRenderer>(GetComponent<SpriteRenderer>());
    }
}

void Animator::OnEnable() {
    Animators::Register(*this);
}

void Animator::OnDisable() {
    Animators::Unregister(*this);
}

void Animator::OnDestroy() {
    Animators::Unregister(*this);
}

void Animator::Tick(float deltaTime, float unscaledDeltaTime) {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    if (SpriteRenderer* renderer = renderer_.Get()) {
        // Without a current sprite the renderer keeps the one it has.
        if (const Sprite* sprite = CurrentSprite()) {
            renderer->SetSprite(sprite);
        }
    }
}

}  // namespace platform
