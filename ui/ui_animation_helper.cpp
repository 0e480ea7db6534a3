/*
 * Starts and stops fades through a GroupFader on the panel's own object, added when a fade first
 * needs it and reused after. FadeIn and FadeOut differ only in the direction they pass to
 * StartFade, which hands the work to that component or, on an inactive object, finishes within the
 * call.
 */
#include "ui/ui_animation_helper.h"

#include <algorithm>
#include <utility>

#include "platform/objects.h"
#include "ui/group_fader.h"

namespace ui {
namespace {

platform::RoutineHandle StartFade(platform::CanvasGroup& group, GroupFader::Direction direction,
                                  float duration, std::function<void()> onComplete) {
    platform::GameObject& object = group.gameObject();
    if (!object.activeInHierarchy()) {
        // Routines cannot run on an inactive object; the panel takes its end state instead.
        if (GroupFader* fader = object.GetComponent<GroupFader>()) {
            // A fade left over from when the object was active must not go on over the end state
            // set next.
            fader->Stop();
        }
        GroupFader::ApplyEnd(group, direction);
        if (onComplete) {
            onComplete();
        }
        // No routine was started, so the handle is empty; `onComplete` has already run when the
        // caller gets it.
        return {};
    }
    GroupFader* fader = object.GetComponent<GroupFader>();
    if (fader == nullptr) {
        fader = &object.AddComponent<GroupFader>();
    }
    return fader->Fade(direction, duration, std::move(onComplete));
}

}  // namespace

platform::RoutineHandle UIAnimationHelper::FadeIn(platform::CanvasGroup& group, float duration,
                                                  std::function<void()> onComplete) {
    return StartFade(group, GroupFader::Direction::In, duration, std::move(onComplete));
}

platform::RoutineHandle UIAnimationHelper::FadeOut(platform::CanvasGroup& group, float duration,
                                                   std::function<void()> onComplete) {
    return StartFade(group, GroupFader::Direction::Out, duration, std::move(onComplete));
}

void UIAnimationHelper::StopFade(platform::CanvasGroup& group) {
    if (GroupFader* fader = group.gameObject().GetComponent<GroupFader>()) {
        fader->Stop();
    }
}

float UIAnimationHelper::Smoothstep(float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    // For example, t = 0.25 gives 0.0625 * 2.5 = 0.15625, and t = 0.5 gives 0.5.
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace ui
