#pragma once

#include <functional>

#include "core/singleton.h"
#include "platform/objects.h"
#include "platform/ui_canvas.h"
#include "platform/ui_event.h"

namespace ui {

/// The run's full-screen panels (HUD, pause, game over, reward) and the one way they are
/// faded in and out, announced on the panel channels. Installs the player's game-over and
/// revive panel changes while it lives. A scene singleton.
class UIGame final : public core::Singleton<UIGame> {
public:
    platform::Handle<platform::CanvasGroup> HUD;
    platform::Handle<platform::CanvasGroup> Pause;
    platform::Handle<platform::CanvasGroup> GameOver;
    platform::Handle<platform::CanvasGroup> Reward;

    /// Raised by the HUD's pause button; the pause panel listens.
    platform::UiEvent<> onPauseButton;

    /// Raises onPanelShow, then fades `panel` in over `duration` seconds of real time; at the
    /// end runs `onComplete`, or raises onPanelShown when none is given. A fade running on
    /// the panel stops first. Duration 0 ends within the call.
    void ShowPanel(platform::CanvasGroup& panel, float duration,
                   std::function<void()> onComplete = {});
    /// The same for hiding (onPanelHide, then onPanelHidden or `onComplete`).
    void HidePanel(platform::CanvasGroup& panel, float duration,
                   std::function<void()> onComplete = {});
    /// The whole game interface interactive and blocking input, or neither.
    void ToggleInteractions(bool state);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<platform::CanvasGroup> rootCanvasGroup_;
};

}  // namespace ui
