#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween.h"
#include "platform/tween/value_binding.h"

namespace platform::tween_detail {

inline constexpr std::int32_t kNoNode = -1;

/// One entry of a sequence: a nested tween or a callback at `start` seconds.
struct SequenceItem {
    std::int32_t node = kNoNode;  // slot of the nested tween, or kNoNode for a callback
    double start = 0.0;
    double length = 0.0;
    std::function<void()> callback;
};

/// A tween or a sequence, stored in the manager's slots and reached through handles.
struct TweenNode {
    // Setup.
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseFunction customEase = nullptr;
    bool unscaled = false;
    bool relative = false;
    TweenTarget target;
    std::unique_ptr<ValueBinding> value;  // null for a sequence
    bool isSequence = false;
    std::vector<SequenceItem> items;  // sorted by start, stable
    double lastJoinStart = 0.0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    std::int32_t parent = kNoNode;
    double position = -1.0;  // seconds played, delay included; -1 before the first step
    bool started = false;
    bool killed = false;
    bool paused = false;
    bool reachedEnd = false;

    bool Endless() const { return loops < 0; }
    /// Delay plus all loops; infinity for endless tweens.
    double Length() const;
};

}  // namespace platform::tween_detail
