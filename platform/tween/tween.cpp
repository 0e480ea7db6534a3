/*
 * Implements the Tween handle and the static Tweens entry points on top of TweenManager. A handle
 * holds just an index and a generation; each call resolves them to a node, edits it or passes it
 * to the manager, and does nothing once the tween is killed or its slot reused. Setters return the
 * handle for chaining. Timing settings must be made before the tween starts or joins a sequence,
 * because the sequence stores the tween's length when it joins.
 */
#include "platform/tween.h"

#include <algorithm>
#include <limits>

#include "platform/log.h"
#include "platform/tween/tween_manager.h"

namespace platform {

using tween_detail::GetterSetterBinding;
using tween_detail::TweenManager;
using tween_detail::TweenNode;

namespace {

// Wraps getter, setter and end value in a binding that hides T from the manager, which then plays
// each type the same way. The new tween is registered at once and moves on a later update.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration) {
    auto binding =
        std::make_unique<GetterSetterBinding<T>>(std::move(getter), std::move(setter), end);
    TweenManager& manager = TweenManager::Instance();
    const std::int32_t index = manager.Create(std::move(binding), duration, false);
    return tween_detail::Access::Make(index, manager.Generation(index));
}

}  // namespace

Tween tween_detail::Access::Make(std::int32_t index, std::uint32_t generation) {
    return Tween(static_cast<std::uint32_t>(index), generation);
}

Tween Tween::Make(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::Make(std::function<int()> getter, std::function<void(int)> setter, int end,
                  float duration) {
    return MakeValueTween<int>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::Make(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                  float duration) {
    return MakeValueTween<Vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), end, duration);
}

// The callables may capture an object that dies before the tween ends; the target lets the manager
// stop before calling them again.
Tween Tween::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end,
                  float duration, TweenTarget target) {
    Tween tween = To(std::move(getAlpha), std::move(setAlpha), end, duration);
    tween.SetTarget(std::move(target));
    return tween;
}

// Declares `node` in the calling function and returns the given value when the handle no longer
// resolves. The argument is variadic so that void functions can pass nothing.
#define TWEEN_NODE_OR_RETURN(...)                                         \
    TweenNode* node = TweenManager::Instance().Find(index_, generation_); \
    if (node == nullptr) {                                                \
        return __VA_ARGS__;                                               \
    }

Tween& Tween::SetEase(Ease ease) {
    TWEEN_NODE_OR_RETURN(*this);
    node->ease = ease;
    // GotoValue prefers a custom curve, so a leftover one would override the ease chosen here.
    node->customEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    TWEEN_NODE_OR_RETURN(*this);
    node->customEase = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_NODE_OR_RETURN(*this);
    // A delay is part of the length the parent sequence stored at joining, so changing it later
    // would put the two out of step.
    if (!node->started && node->parent == tween_detail::kNoNode) {
        node->delay = std::max(0.0f, seconds);
    } else {
        Logger::LogWarning(
            "[Tween] A delay set after the tween started or joined a sequence is ignored.");
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_NODE_OR_RETURN(*this);
    if (node->started || node->parent != tween_detail::kNoNode) {
        Logger::LogWarning(
            "[Tween] Loops set after the tween started or joined a sequence are ignored.");
        return *this;
    }
    // Negative counts are all stored as -1 and 0 becomes 1, so at least one loop plays: -5 gives
    // -1, 0 gives 1, 3 stays 3.
    node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    node->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    TWEEN_NODE_OR_RETURN(*this);
    // A nested tween gets its time from its sequence, so its own clock choice would have no
    // effect.
    if (node->parent == tween_detail::kNoNode) {
        node->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    TWEEN_NODE_OR_RETURN(*this);
    node->target = std::move(target);
    return *this;
}

// The flag is handed to the binding when the tween first plays, so it has to be set before then.
Tween& Tween::SetRelative(bool relative) {
    TWEEN_NODE_OR_RETURN(*this);
    node->relative = relative;
    return *this;
}

namespace {

// T comes from the From overload that was called and must suit the binding: a float start on a
// Vec2 tween is not converted. Sequences have no binding and end in the same error.
template <class T>
void SetFromValue(TweenNode* node, T value) {
    if (node->value == nullptr || !node->value->SetFrom(value)) {
        Logger::LogError("[Tween] From() value does not match the tweened type.");
    }
}

}  // namespace

Tween& Tween::From(float start) {
    TWEEN_NODE_OR_RETURN(*this);
    SetFromValue(node, start);
    return *this;
}

Tween& Tween::From(int start) {
    TWEEN_NODE_OR_RETURN(*this);
    SetFromValue(node, start);
    return *this;
}

Tween& Tween::From(Vec2 start) {
    TWEEN_NODE_OR_RETURN(*this);
    SetFromValue(node, start);
    return *this;
}

Tween& Tween::From(Color start) {
    TWEEN_NODE_OR_RETURN(*this);
    SetFromValue(node, start);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    TWEEN_NODE_OR_RETURN(*this);
    node->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TWEEN_NODE_OR_RETURN(*this);
    node->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TWEEN_NODE_OR_RETURN(*this);
    node->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TWEEN_NODE_OR_RETURN(*this);
    node->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    TWEEN_NODE_OR_RETURN(*this);
    node->onKill = std::move(callback);
    return *this;
}

// With `complete` set the tween jumps to its end and fires its callbacks before it is finished;
// otherwise it stays where it is and just onKill runs.
void Tween::Kill(bool complete) {
    TWEEN_NODE_OR_RETURN();
    TweenManager::Instance().Kill(*node, complete);
}

void Tween::Complete() {
    TWEEN_NODE_OR_RETURN();
    TweenManager::Instance().Complete(*node);
}

// Update checks this flag on tweens outside a sequence. Rendering a sequence does not look at it
// on the children.
void Tween::Pause() {
    TWEEN_NODE_OR_RETURN();
    node->paused = true;
}

void Tween::Play() {
    TWEEN_NODE_OR_RETURN();
    node->paused = false;
}

bool Tween::IsActive() const {
    return TweenManager::Instance().Find(index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    TWEEN_NODE_OR_RETURN(false);
    return !node->paused;
}

// With loops included the delay counts too: delay 1, duration 2 and 3 loops give 7, against 2
// without. An endless tween reports infinity.
float Tween::Duration(bool includeLoops) const {
    TWEEN_NODE_OR_RETURN(0.0f);
    return static_cast<float>(includeLoops ? node->Length() : node->duration);
}

// Counts from the start of the delay. The position is negative before the first update, which is
// reported as 0.
float Tween::Elapsed() const {
    TWEEN_NODE_OR_RETURN(0.0f);
    return static_cast<float>(std::max(0.0, node->position));
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    TweenManager::Instance().Update(deltaTime, unscaledDeltaTime);
}

// Returns how many tweens were killed through this key, nested ones included.
int Tweens::Kill(const void* key, bool complete) {
    return TweenManager::Instance().KillTarget(key, complete);
}

void Tweens::KillAll() {
    TweenManager::Instance().KillAll();
}

bool Tweens::IsTweening(const void* key) {
    return TweenManager::Instance().IsTweening(key);
}

int Tweens::ActiveCount() {
    return TweenManager::Instance().ActiveCount();
}

}  // namespace platform
