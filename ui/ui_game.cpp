/*
 * Fades the game's panels and announces the changes on the event channels. ShowPanel and HidePanel
 * raise an event, start the fade through UIAnimationHelper and, when it ends, run the caller's
 * callback or raise a closing event. Between OnEnable and OnDisable, two hooks let player code
 * swap the HUD and the game-over panel through the same two methods.
 */
#include "ui/ui_game.h"

#include <utility>

#include "core/events.h"
#include "player/player_hooks.h"
#include "ui/ui_animation_helper.h"

namespace ui {
namespace {

constexpr float kGameOverShow = 0.2f;
constexpr float kReviveHudShow = 1.0f;

}  // namespace

void UIGame::Start() {
    rootCanvasGroup_ =
        platform::Handle<platform::CanvasGroup>(GetComponent<platform::CanvasGroup>());
}

void UIGame::OnEnable() {
    // The hooks capture a handle rather than `this`, so a call after the object is gone does
    // nothing.
    const platform::Handle<UIGame> self(*this);
    player::PlayerHooks::showGameOverPanels = [self] {
        UIGame* game = self.Get();
        if (game == nullptr) {
            return;
        }
        if (platform::CanvasGroup* hud = game->HUD.Get()) {
            // Duration 0 ends the hide within this call, so the HUD is out before the game-over
            // panel starts to fade in.
            game->HidePanel(*hud, 0.0f);
        }
        if (platform::CanvasGroup* over = game->GameOver.Get()) {
            game->ShowPanel(*over, kGameOverShow);
        }
    };
    player::PlayerHooks::showRevivePanels = [self] {
        UIGame* game = self.Get();
        if (game == nullptr) {
            return;
        }
        if (platform::CanvasGroup* over = game->GameOver.Get()) {
            game->HidePanel(*over, 0.0f);
        }
        if (platform::CanvasGroup* hud = game->HUD.Get()) {
            game->ShowPanel(*hud, kReviveHudShow);
        }
    };
}

void UIGame::OnDisable() {
    player::PlayerHooks::showGameOverPanels = nullptr;
    player::PlayerHooks::showRevivePanels = nullptr;
}

void UIGame::ShowPanel(platform::CanvasGroup& panel, float duration,
                       std::function<void()> onComplete) {
    core::Events::onPanelShow.Trigger(&panel);
    const platform::Handle<platform::CanvasGroup> handle(panel);
    // A callback replaces onPanelShown: listeners on that channel hear nothing unless the callback
    // raises it. The panel is held by handle because it may be destroyed before the fade ends.
    UIAnimationHelper::FadeIn(panel, duration, [handle, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        } else if (platform::CanvasGroup* shown = handle.Get()) {
            core::Events::onPanelShown.Trigger(shown);
        }
    });
}

void UIGame::HidePanel(platform::CanvasGroup& panel, float duration,
                       std::function<void()> onComplete) {
    core::Events::onPanelHide.Trigger(&panel);
    const platform::Handle<platform::CanvasGroup> handle(panel);
    UIAnimationHelper::FadeOut(panel, duration, [handle, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        } else if (platform::CanvasGroup* hidden = handle.Get()) {
            core::Events::onPanelHidden.Trigger(hidden);
        }
    });
}

void UIGame::ToggleInteractions(bool state) {
    platform::CanvasGroup* root = rootCanvasGroup_.Get();
    if (root == nullptr) {
        // Start may not have run yet, so an empty handle falls back to a direct lookup.
        root = GetComponent<platform::CanvasGroup>();
    }
    if (root == nullptr) {
        return;
    }
    root->SetInteractable(state);
    root->SetBlocksRaycasts(state);
}

}  // namespace ui
