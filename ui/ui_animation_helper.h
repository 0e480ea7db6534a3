#pragma once

#include <functional>

#include "platform/routines.h"
#include "platform/ui_canvas.h"

namespace ui {

/// Fades of a panel's group on unscaled time, so that they run while the game is paused.
/// Each group runs one fade at a time: a new fade stops the one running on the same group.
class UIAnimationHelper {
public:
    UIAnimationHelper() = delete;

    /// Blocks input at once; the alpha rises along a smoothstep from 0, one step a frame; at
    /// the end alpha 1, interactable and blocking input, then `onComplete`. A duration of 0 or
    /// below ends within the call. A group on an inactive object takes its end state at once.
    static platform::RoutineHandle FadeIn(platform::CanvasGroup& group, float duration,
                                          std::function<void()> onComplete = {});
    /// Not interactable at once; the alpha falls along the smoothstep; at the end alpha 0,
    /// neither interactable nor blocking input, then `onComplete`.
    static platform::RoutineHandle FadeOut(platform::CanvasGroup& group, float duration,
                                           std::function<void()> onComplete = {});
    /// Stops the fade running on `group`, if any, where it stands.
    static void StopFade(platform::CanvasGroup& group);

    /// t^2 (3 - 2t) with t clamped to [0, 1].
    static float Smoothstep(float t);
};

}  // namespace ui
