#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "onboarding/phase_state.h"
#include "onboarding/speech_bubble_manager.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace onboarding {

/// The run's part of the onboarding. While the scene's active phase is not met, every biome
/// entry reminds the player of the goal in the mono bubble. During "phase-purchase" the pause
/// panel has no home button and the game-over panel shows its own only once the checkpoint has
/// been reached; whenever the phase is met, the game-over home button is highlighted to send
/// the player back to the menu, where the guided onboarding goes on. It changes only what the
/// panels show, never the run itself. Missing buttons, highlight or bubbles are skipped.
class OnboardGameManager final : public platform::Component {
public:
    platform::Handle<platform::GameObject> pauseHomeButton;
    platform::Handle<platform::GameObject> gameOverHomeButton;
    /// Plays over the game-over home button to invite a tap.
    platform::Handle<platform::HighlightPulse> gameOverHomeHighlight;
    platform::Handle<SpeechBubbleManager> speechBubbleManager;

    /// The reminder for a phase: the CHECKPOINT for "phase-purchase", the TEMPLE for
    /// "phase-journey", empty for anything else.
    static std::string_view GuidanceMessage(std::string_view phaseId);

    /// Remembers the scene's active phase (read once; its met state is read at each event).
    /// At creation rather than at the first frame, so that a run that enters Play on its first
    /// frame still gets its reminder; build the scene's `PhaseManager` first.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Biome entry: the reminder, unless there is none or the phase is met.
    void OnStepIntoBiome();
    /// Pause and game over: hides, shows and (at game over) highlights the home buttons by
    /// phase; any other state stops the highlight, its panel being hidden.
    void OnGameStateChanged(core::GameState state);

    /// The remembered phase, or nullptr.
    PhaseState* activePhase() const;
    /// The game-over home button's highlight is playing (only while the game is over).
    bool isHomeHighlighted() const;

private:
    void UpdateHomeButtons(core::GameState state);

    std::optional<std::string> activePhaseId_;
    platform::Subscription onStepIntoBiome_;
    platform::Subscription onStateChanged_;
    int stateReportId_ = -1;
};

}  // namespace onboarding
