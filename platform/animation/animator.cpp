#include <vector>

#include "platform/animation.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {
namespace {

// Enabled animators. An animator disabled during an update leaves a null entry until the
// update ends, so the pass never skips or repeats one.
std::vector<Animator*> registry;
bool updating = false;
bool holes = false;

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
    if (animator.registryIndex_ >= 0) {
        return;
    }
    animator.registryIndex_ = static_cast<std::int32_t>(registry.size());
    registry.push_back(&animator);
}

void Animators::Unregister(Animator& animator) {
    if (animator.registryIndex_ < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(animator.registryIndex_);
    animator.registryIndex_ = -1;
    if (index < registry.size() && registry[index] == &animator) {
        registry[index] = nullptr;
        holes = true;
    }
    if (!updating) {
        Compact();
    }
}

void Animators::Compact() {
    std::size_t kept = 0;
    for (Animator* animator : registry) {
        if (animator != nullptr) {
            animator->registryIndex_ = static_cast<std::int32_t>(kept);
            registry[kept++] = animator;
        }
    }
    registry.resize(kept);
    holes = false;
}

void Animators::Update(float deltaTime, float unscaledDeltaTime) {
    updating = true;
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = registry[i];
        if (animator != nullptr && animator->isActiveAndEnabled()) {
            animator->Tick(deltaTime, unscaledDeltaTime);
        }
    }
    updating = false;
    if (holes) {
        Compact();
    }
}

int Animators::count() {
    int n = 0;
    for (Animator* animator : registry) {
        n += animator != nullptr ? 1 : 0;
    }
    return n;
}

void AnimatorStage::Run() {
    Animators::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
