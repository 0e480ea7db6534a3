/*
 * Moves the run in and out of pause and handles the way home from it. PauseGame stores the state
 * and time scale that ResumeGame later puts back, and the button and the keys both arrive through
 * TogglePause. QuitToMenu opens a question whose answer either calls QuitGame or gives the panel
 * its buttons back. Once leaving_ is set, pausing, resuming and quitting all do nothing.
 */
#include "run_end/pause_panel.h"

#include "analytics/analytics_manager.h"
#include "audio/sound_manager.h"
#include "core/analytics_reports.h"
#include "core/game_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "run_end/run_panels.h"
#include "ui/popup_factory.h"
#include "ui/ui_game.h"

namespace run_end {

void PausePanel::Awake() {
    if (!panel)
        panel = platform::Handle<platform::CanvasGroup>(GetComponent<platform::CanvasGroup>());
}

void PausePanel::OnEnable() {
    if (ui::UIGame* game = ui::UIGame::Instance())
        pauseButton_ = game->onPauseButton.Subscribe([this] { TogglePause(); });
}

void PausePanel::OnDisable() {
    pauseButton_.Reset();
}

void PausePanel::Update() {
    // The desktop's keys: Escape or P pause and resume, while a run is under way.
    if (!platform::Input::KeyPressed(platform::Key::Escape) &&
        !platform::Input::KeyPressed(platform::Key::P)) {
        return;
    }
    const core::GameState state = core::GameManager::State();
    // While the question is open the keys are ignored, so Escape cannot resume the run behind it.
    if (asking_ || leaving_)
        return;
    // isPaused_ is checked beside the state, so a paused run can be resumed even if something else
    // has changed the state.
    if (isPaused_ || state == core::GameState::Play || state == core::GameState::Safezone)
        TogglePause();
}

void PausePanel::TogglePause() {
    if (isPaused_) {
        ResumeGame();
    } else {
        PauseGame();
    }
}

void PausePanel::PauseGame() {
    // A second pause would remember Pause and 0 as what to go back to.
    if (isPaused_ || leaving_)
        return;
    isPaused_ = true;
    // Both values are read before the lines below overwrite them; read later, they would be Pause
    // and 0.
    previousState_ = core::GameManager::State();
    previousTimeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0.0f);
    if (platform::CanvasGroup* group = panel.Get())
        RunPanels::Show(*group, 0.0f);
    audio::SoundManager::PauseAudio();
    core::GameManager::SetGameState(core::GameState::Pause);
    core::AnalyticsReports::onGameStatus.Trigger("pause");
}

void PausePanel::ResumeGame() {
    if (!isPaused_ || leaving_)
        return;
    isPaused_ = false;
    platform::Time::SetTimeScale(previousTimeScale_);
    if (platform::CanvasGroup* group = panel.Get())
        RunPanels::Hide(*group, 0.0f);
    audio::SoundManager::UnPauseAudio();
    // Something else may have moved the state on meanwhile; that state stands.
    if (core::GameManager::State() == core::GameState::Pause)
        core::GameManager::SetGameState(previousState_);
    core::AnalyticsReports::onGameStatus.Trigger("resume");
}

void PausePanel::QuitToMenu() {
    if (asking_ || leaving_)
        return;
    ui::PopupFactory* popups = ui::PopupFactory::Instance();
    // Without a dialog nothing is left unasked: the run stays paused and the panel keeps its
    // buttons.
    if (popups == nullptr) {
        platform::Logger::LogWarning("[Pause] No popup layer to ask before going home");
        return;
    }
    if (platform::CanvasGroup* group = panel.Get())
        group->SetInteractable(false);
    asking_ = true;
    // The dialog's callbacks may run after this panel is destroyed, so they hold a handle and
    // check it instead of capturing this.
    const platform::Handle<PausePanel> self(*this);
    popups->ShowDialogPopup({
        .title = "Are you sure you want to return to home?",
        .description = "Any earnings from this run will be lost...",
        .primaryButtonText = "Yes",
        .secondaryButtonText = "No",
        .primaryAction =
            [self] {
                if (PausePanel* pause = self.Get()) {
                    pause->asking_ = false;
                    pause->QuitGame();
                }
            },
        .secondaryAction =
            [self] {
                if (PausePanel* pause = self.Get()) {
                    pause->asking_ = false;
                    // "No" only reopens the buttons; the run remains paused.
                    if (platform::CanvasGroup* group = pause->panel.Get())
                        group->SetInteractable(true);
                }
            },
    });
}

void PausePanel::QuitGame() {
    if (leaving_)
        return;
    leaving_ = true;
    // Otherwise the clock would still stand at 0 on the way to the menu. If the run was never
    // paused, this sets the initial 1.
    platform::Time::SetTimeScale(previousTimeScale_);
    if (analytics::AnalyticsManager* reports = analytics::AnalyticsManager::Existing())
        reports->LogGameQuit("pause_quit");
    AbstractGamePanel::QuitGame();
}

}  // namespace run_end
