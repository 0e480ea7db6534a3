#pragma once

#include "platform/animation/component_registry.h"
#include "platform/frame.h"
#include "platform/time.h"

namespace platform::animation_detail {

/// The enabled components of one kind that the frame advances once (animators, timeline
/// directors). `T` joins with `Register` when enabled and leaves with `Unregister`, and has
/// `Tick(deltaTime, unscaledDeltaTime)`.
template <class T>
class TickedComponents {
public:
    /// Advances each registered component on an active object once. Components enabled during
    /// the pass start on the next one.
    static void Update(float deltaTime, float unscaledDeltaTime) {
        Registry().ForEach([&](T& item) {
            if (item.isActiveAndEnabled()) {
                item.Tick(deltaTime, unscaledDeltaTime);
            }
        });
    }
    /// Registered (enabled) components.
    static int count() { return Registry().count(); }

private:
    friend T;
    static void Register(T& item) { Registry().Add(item); }
    static void Unregister(T& item) { Registry().Remove(item); }

    static ComponentRegistry<T>& Registry() {
        static ComponentRegistry<T> registry;
        return registry;
    }
};

/// The frame stage that advances every registered `T` with the frame's game and unscaled
/// times: it joins `FrameSlot::Animation` while it exists.
template <class T>
class TickStage final : public FrameStage {
public:
    TickStage() : FrameStage(FrameSlot::Animation) {}
    void Run() override {
        TickedComponents<T>::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
};

}  // namespace platform::animation_detail
