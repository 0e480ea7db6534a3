#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/ui.h"
#include "run_end/game_over_panel.h"
#include "run_end/pause_panel.h"

namespace run_end {

/// The run's end-of-run screens, built over the run interface: the game-over panel and the
/// pause panel (opened by the HUD's pause button). Both start hidden (alpha 0, letting the
/// pointer through).
struct RunEndPanels {
    platform::Handle<GameOverPanel> gameOver;
    platform::Handle<PausePanel> pause;

    /// Object names that scripts and tests tap.
    static constexpr std::string_view kContinueButton = "ContinueButton";
    static constexpr std::string_view kAdContinueButton = "AdContinueButton";
    static constexpr std::string_view kRestartButton = "RestartButton";
    static constexpr std::string_view kHomeButton = "HomeButton";
    /// The HUD's pause button.
    static constexpr std::string_view kPauseButton = "HUD/Pause";
    static constexpr std::string_view kResumeButton = "ResumeButton";
    static constexpr std::string_view kPauseHomeButton = "PauseHomeButton";

    /// Builds them as the last children of `canvas` (the run interface's canvas), so they draw
    /// over the HUD.
    static RunEndPanels Build(platform::RectTransform& canvas);
};

}  // namespace run_end
