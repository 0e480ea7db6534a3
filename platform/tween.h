#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/frame.h"
#include "platform/math.h"
#include "platform/runtime/handle.h"

namespace platform {

class SpriteRenderer;
class Transform;

/// The standard easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; Back and Elastic
/// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of members of `Ease`, for tables that cover every curve.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The curve a tween gets when its creator does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress `t`; `t` is clamped to [0, 1].
float EaseValue(Ease ease, float t);

/// "InOutQuad" and so on.
std::string_view EaseName(Ease ease);

/// A custom curve: linear progress in [0, 1] to eased progress (0 -> 0 and 1 -> 1 expected).
using EaseFunction = float (*)(float);

/// How a tween with more than one loop starts its next loop.
enum class LoopType {
    Restart,  ///< jump back to the start value
    Yoyo,     ///< play backwards, then forwards again
};

/// What a tween animates, for `Tweens::Kill(key)` and for liveness. `key` is any stable
/// address that stands for the target (a component, an interface element); `alive` says
/// whether the target still exists (empty: always). A tween whose target is no longer alive
/// is killed before it touches it again.
struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;

    bool IsAlive() const { return !alive || alive(); }
};

namespace tween_detail {
struct Access;
}

/// A handle to a running tween or sequence, owned by the tween manager. Handles are cheap
/// values; once the tween is finished or killed every call on its handle does nothing and
/// `IsActive()` is false. A new tween starts on the next `Tweens::Update`.
///
/// Tweens read their start value when they begin (after their delay, or when their sequence
/// reaches them), so consecutive tweens on one property chain naturally.
class Tween {
public:
    Tween() = default;

    /// A float, int, 2D vector or colour through a getter and a setter. The getter's return
    /// type decides what is tweened (`end` is converted to it), so a float property stays a
    /// float even with an end written as `10`. Ints round to the nearest whole number at every
    /// step (counters that count up).
    template <class Getter, class Setter, class End>
    static Tween To(Getter&& getter, Setter&& setter, End end, float duration) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> ||
                          std::is_same_v<T, Vec2> || std::is_same_v<T, Color>,
                      "Tween::To animates float, int, Vec2 or Color values");
        return Make(std::function<T()>(std::forward<Getter>(getter)),
                    std::function<void(T)>(std::forward<Setter>(setter)), static_cast<T>(end),
                    duration);
    }

    /// An alpha in [0, 1] through a getter and a setter, for anything that has one.
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float end, float duration, TweenTarget target = {});

    /// Transform tweens (world position, local position, one axis, local scale). The
    /// transform is the target: `Tweens::Kill(&transform)` stops them, and they stop by
    /// themselves once the transform's object is destroyed.
    static Tween Move(Transform& transform, Vec2 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveLocal(Transform& transform, Vec2 end, float duration);
    static Tween MoveLocalX(Transform& transform, float end, float duration);
    static Tween MoveLocalY(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vec2 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);

    /// Sprite renderer tint and alpha; the renderer is the target.
    static Tween Fade(SpriteRenderer& renderer, float end, float duration);
    static Tween ColorTo(SpriteRenderer& renderer, Color end, float duration);

    // Setup. Each returns this handle so calls chain; settings made after the tween has
    // started are ignored where they could not take effect consistently (delay, loops).
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    /// Seconds to wait before starting (part of the tween's length inside a sequence).
    Tween& SetDelay(float seconds);
    /// `loops` passes (-1: without end); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: advance on unscaled time, so the tween runs while the game is paused.
    /// Ignored for tweens inside a sequence, which follow their sequence.
    Tween& SetUpdate(bool unscaledTime);
    /// What `Tweens::Kill` finds this tween by, and whose end kills it.
    Tween& SetTarget(TweenTarget target);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Start from this value instead of the current one; the property jumps to it when the
    /// tween begins. The value's type must match the tween's.
    Tween& From(float start);
    Tween& From(int start);
    Tween& From(Vec2 start);
    Tween& From(Color start);

    Tween& OnStart(std::function<void()> callback);
    /// After every step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// At the end of each loop.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// When the tween is removed for any reason (completed, killed, target gone).
    Tween& OnKill(std::function<void()> callback);

    // Control. All are safe inside the tween's own callbacks.
    /// Stops the tween where it is (or at its end when `complete`). OnComplete runs only
    /// when completing.
    void Kill(bool complete = false);
    /// Jumps to the end (the end of the first loop for endless tweens), runs OnComplete, and
    /// removes the tween. Does nothing for a tween inside a sequence.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one loop (with `includeLoops`, of all loops plus the delay; endless loops
    /// give infinity).
    float Duration(bool includeLoops = true) const;
    /// Seconds played so far, delay included.
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

protected:
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    static Tween Make(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration);
    static Tween Make(std::function<int()> getter, std::function<void(int)> setter, int end,
                      float duration);
    static Tween Make(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                      float duration);
    static Tween Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration);

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: empty handle

    friend class Sequence;
    friend struct tween_detail::Access;
};

/// A timeline of tweens and callbacks played as one tween. Build it before its first update
/// (adding to a sequence that has started is refused with an error); a tween added to a
/// sequence stops being updated on its own.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    /// Adds `tween` at the sequence's current end.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the start time of the last appended or joined tween.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `atSeconds` from the start, leaving the end where it is unless the tween
    /// reaches further.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    /// Moves everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    using Tween::Tween;
};

/// The tween manager. The frame's tween stage calls `Update` once per frame.
class Tweens {
public:
    /// Advances every playing tween: scaled ones by `deltaTime`, unscaled ones by
    /// `unscaledDeltaTime`. Tweens created during the update start on the next one.
    static void Update(float deltaTime, float unscaledDeltaTime);
    /// Kills every tween (sequences' inner tweens included) whose target key is `key`, where
    /// it stands, or completed when `complete`. Returns how many were killed.
    static int Kill(const void* key, bool complete = false);
    static void KillAll();
    /// True while some live tween targets `key`.
    static bool IsTweening(const void* key);
    /// Live top-level tweens and sequences.
    static int ActiveCount();

    /// A target for a game object or component that lives as long as it does, for tweens
    /// built with `Tween::To`. The key is the address passed, so `Kill(&component)` finds it.
    template <class T>
    requires std::derived_from<T, Object>
    static TweenTarget TargetOf(const T& object) {
        return {.key = &object,
                .alive = [handle = Handle<const Object>(static_cast<const Object&>(object))] {
                    return bool(handle);
                }};
    }
    /// A target for a transform, which lives as long as its object.
    static TweenTarget TargetOf(Transform& transform);
};

/// The frame's tween stage: joins `FrameSlot::Tweens` while it exists and advances every tween
/// once a frame with `Time::deltaTime()` and `Time::unscaledDeltaTime()`.
class TweenStage final : public FrameStage {
public:
    TweenStage() : FrameStage(FrameSlot::Tweens) {}
    void Run() override;
};

}  // namespace platform
