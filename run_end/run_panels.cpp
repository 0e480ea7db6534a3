/*
 * Sends a panel to the run interface when the scene has one; otherwise raises the panel event
 * first and then fades the group here.
 */
#include "run_end/run_panels.h"

#include "core/events.h"
#include "platform/tween.h"
#include "ui/ui_game.h"

namespace run_end {
namespace {

void Fade(platform::CanvasGroup& group, bool show, float seconds) {
    // Stops a fade still running on this group, so that a hide begun in the middle of a show is
    // not undone when the show completes.
    platform::Tweens::Kill(&group);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(show);
    // The panel may be destroyed before the fade ends, so the callback holds a handle and checks
    // it.
    const platform::Handle<platform::CanvasGroup> handle(&group);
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
    platform::UiTweens::Fade(group, show ? 1.0f : 0.0f, seconds).SetUpdate(true).OnComplete(finish);
}

}  // namespace

void RunPanels::Show(platform::CanvasGroup& panel, float seconds) {
    if (ui::UIGame* game = ui::UIGame::Instance()) {
        game->ShowPanel(panel, seconds);
        return;
    }
    core::Events::onPanelShow.Trigger(&panel);
    Fade(panel, true, seconds);
}

void RunPanels::Hide(platform::CanvasGroup& panel, float seconds) {
    if (ui::UIGame* game = ui::UIGame::Instance()) {
        game->HidePanel(panel, seconds);
        return;
    }
    core::Events::onPanelHide.Trigger(&panel);
    Fade(panel, false, seconds);
}

}  // namespace run_end
