#include "ui/group_fader.h"

#include <utility>

#include "platform/time.h"
#include "ui/ui_animation_helper.h"

namespace ui {

platform::RoutineHandle GroupFader::Fade(Direction direction, float duration,
                                         std::function<void()> onComplete) {
    Stop();
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    if (group == nullptr) {
        return {};
    }
    // The completion may start the next fade on this group; that one is then the running one.
    const std::uint64_t serial = ++serial_;
    const platform::RoutineHandle started =
        StartRoutine(FadeRoutine(platform::Handle<platform::CanvasGroup>(group), direction,
                                 duration, std::move(onComplete)));
    if (serial == serial_) {
        running_ = started;
    }
    return started;
}

void GroupFader::Stop() {
    if (running_) {
        StopRoutine(running_);
        running_ = {};
    }
}

void GroupFader::ApplyEnd(platform::CanvasGroup& group, Direction direction) {
    const bool shown = direction == Direction::In;
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

platform::Routine GroupFader::FadeRoutine(platform::Handle<platform::CanvasGroup> group,
                                          Direction direction, float duration,
                                          std::function<void()> onComplete) {
    platform::CanvasGroup* target = group.Get();
    if (target == nullptr) {
        co_return;
    }
    if (direction == Direction::In) {
        target->SetBlocksRaycasts(true);
    } else {
        target->SetInteractable(false);
    }
    // `!(duration > 0)` also catches a NaN, which would otherwise never compare as done.
    float elapsed = 0.0f;
    while (duration > 0.0f && elapsed < duration) {
        const float eased = UIAnimationHelper::Smoothstep(elapsed / duration);
        target->SetAlpha(direction == Direction::In ? eased : 1.0f - eased);
        co_await platform::NextFrame{};
        target = group.Get();
        if (target == nullptr) {
            co_return;
        }
        elapsed += platform::Time::unscaledDeltaTime();
    }
    ApplyEnd(*target, direction);
    // Only the running fade gets here: a newer one would have stopped this one.
    running_ = {};
    if (onComplete) {
        onComplete();
    }
}

}  // namespace ui
