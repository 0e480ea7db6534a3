#pragma once

#include <cstdint>
#include <functional>

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui_canvas.h"

namespace ui {

/// Runs the one fade of the group on its object. A new fade stops the one running first, so
/// a hide that started earlier can never end after a later show and leave the panel drawn
/// but letting taps through. Added by `UIAnimationHelper` when a group is first faded.
class GroupFader final : public platform::Component {
public:
    enum class Direction { In, Out };

    /// Starts a fade of the group on this object, stopping the running one. A duration of 0
    /// or below (or not a number) reaches the end state within this call.
    platform::RoutineHandle Fade(Direction direction, float duration,
                                 std::function<void()> onComplete);
    /// Stops the running fade where it stands.
    void Stop();
    bool IsFading() const { return IsRoutineRunning(running_); }

    /// The end state of a fade, all three flags together: shown (alpha 1, interactable,
    /// blocking input) or hidden (alpha 0, neither).
    static void ApplyEnd(platform::CanvasGroup& group, Direction direction);

private:
    platform::Routine FadeRoutine(platform::Handle<platform::CanvasGroup> group,
                                  Direction direction, float duration,
                                  std::function<void()> onComplete);

    platform::RoutineHandle running_;
    std::uint64_t serial_ = 0;
};

}  // namespace ui
