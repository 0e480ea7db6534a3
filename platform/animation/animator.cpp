#include "platform/animation.h"
#include "platform/animation/component_registry.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {
namespace {

animation_detail::ComponentRegistry<Animator> registry;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : AnimatorCore(std::move(controller)) {}

Animator::~Animator() {
    Animators::Unregister(*this);
}

void Animator::SetSpriteRenderer(SpriteRenderer* renderer) {
    renderer_ = Handle<SpriteRenderer>(renderer);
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
        if (const Sprite* sprite = CurrentSprite()) {
            renderer->SetSprite(sprite);
        }
    }
}

void Animators::Register(Animator& animator) {
    registry.Add(animator);
}

void Animators::Unregister(Animator& animator) {
    registry.Remove(animator);
}

void Animators::Update(float deltaTime, float unscaledDeltaTime) {
    registry.ForEach([&](Animator& animator) {
        if (animator.isActiveAndEnabled()) {
            animator.Tick(deltaTime, unscaledDeltaTime);
        }
    });
}

int Animators::count() {
    return registry.count();
}

void AnimatorStage::Run() {
    Animators::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
