#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/ui.h"
#include "run_end/game_over_panel.h"
#include "run_end/pause_panel.h"

namespace run_end {

/// The run's end-of-run screens, built on a canvas of their own above the run interface and
/// below the popups: the game-over panel, the pause panel, and the pause button. Both panels
/// start hidden (alpha 0, letting the pointer through).
struct RunEndPanels {
    platform::Handle<GameOverPanel> gameOver;
    platform::Handle<PausePanel> pause;
    platform::Handle<platform::Button> pauseButton;

    /// Object names that scripts and tests tap.
    static constexpr std::string_view kContinueButton = "ContinueButton";
    static constexpr std::string_view kAdContinueButton = "AdContinueButton";
    static constexpr std::string_view kRestartButton = "RestartButton";
    static constexpr std::string_view kHomeButton = "HomeButton";
    static constexpr std::string_view kPauseButton = "PauseButton";
    static constexpr std::string_view kResumeButton = "ResumeButton";
    static constexpr std::string_view kPauseHomeButton = "PauseHomeButton";

    /// Builds them. `runInterface` is the group over the whole run interface (switched off on
    /// the way to the menu).
    static RunEndPanels Build(platform::Handle<platform::CanvasGroup> runInterface);
};

}  // namespace run_end
