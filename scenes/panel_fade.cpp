/*
 * Drives a canvas group's alpha with a tween tied to that group, after raising the matching panel
 * event. The input flags change twice, once as the fade starts and once in the callback that ends
 * it. Killing the group's earlier tween first is what lets a show and a hide interrupt one
 * another.
 */
#include "scenes/panel_fade.h"

#include "core/events.h"
#include "platform/tween.h"

namespace scenes {
namespace {

void Fade(platform::CanvasGroup& group, bool show, float seconds) {
    platform::Tweens::Kill(&group);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(show);
    const platform::Handle<platform::CanvasGroup> handle(&group);
    // Both the instant and the tweened path end here; the handle is resolved again because the
    // panel may be gone when the tween completes.
    auto finish = [handle, show] {
        if (platform::CanvasGroup* panel = handle.Get()) {
            panel->SetAlpha(show ? 1.0f : 0.0f);
            panel->SetInteractable(show);
            panel->SetBlocksRaycasts(show);
        }
    };
    if (seconds <= 0.0f) {
        finish();
        return;
    }
    platform::Tween::To([handle] { return handle ? handle->alpha() : 0.0f; },
                        [handle](float alpha) {
                            if (platform::CanvasGroup* panel = handle.Get()) {
                                panel->SetAlpha(alpha);
                            }
                        },
                        show ? 1.0f : 0.0f, seconds)
        .SetUpdate(true)
        .SetTarget(platform::Tweens::TargetOf(group))
        .OnComplete(finish);
}

}  // namespace

void PanelFade::Show(platform::CanvasGroup& group, float seconds) {
    core::Events::onPanelShow.Trigger(&group);
    Fade(group, true, seconds);
}

void PanelFade::Hide(platform::CanvasGroup& group, float seconds) {
    core::Events::onPanelHide.Trigger(&group);
    Fade(group, false, seconds);
}

}  // namespace scenes
