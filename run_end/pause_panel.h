#pragma once

#include "core/game_state.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"
#include "run_end/abstract_game_panel.h"

namespace run_end {

/// Freezes the run and offers to resume it or to go home. Pausing stops the game clock (time
/// scale 0), pauses all audio, shows the pause panel and switches the state to Pause; resuming
/// puts back what was there. Home asks first, because this way out banks nothing.
class PausePanel final : public AbstractGamePanel {
public:
    /// The run interface's pause panel.
    platform::Handle<platform::CanvasGroup> panel;

    bool isPaused() const { return isPaused_; }
    float previousTimeScale() const { return previousTimeScale_; }
    core::GameState previousState() const { return previousState_; }
    /// The "return to home?" question is open.
    bool isAsking() const { return asking_; }

    /// The pause button: resumes when paused, else pauses.
    void TogglePause();
    /// Pausing while paused changes nothing (the remembered state and time scale stay).
    void PauseGame();
    /// Puts the time scale back, and the state too while it is still Pause.
    void ResumeGame();
    /// The home button: asks before leaving.
    void QuitToMenu();
    /// Leaves for the menu without banking the run.
    void QuitGame() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    platform::Subscription pauseButton_;
    bool isPaused_ = false;
    bool asking_ = false;
    bool leaving_ = false;
    float previousTimeScale_ = 1.0f;
    core::GameState previousState_ = core::GameState::None;
};

}  // namespace run_end
