#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "onboarding/tutorial_step.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/subscription.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/cutout_mask.h"

namespace player {
class HoldButton;
}

namespace onboarding {

/// Walks a new player through the guard, the attack, the jump and a held jump on a short
/// strip of tiles, one prompt at a time, moved on by the player's own actions on the game's
/// channels; then fades the HUD out and the end button in. `EndTutorial` (the end button)
/// records the tutorial as seen, saves at once and hands over to the first run.
///
/// The steps, in order: 0 guard (`onDefense`), 1 attack (`onAttack`), 2 jump (`onJump`;
/// entering the next step lets the jump button repeat while held), 3 walk on (the third
/// `onStep` report), 4 the end. The jump button stays off until the jump step. An action that
/// belongs to another step is ignored. The list must hold exactly `kStepCount` steps: any other
/// length is logged as an error and the tutorial goes straight to its end, so the player can still
/// leave.
class TutorialManager final : public platform::Component {
public:
    static constexpr std::size_t kStepCount = 5;
    static constexpr int kHoldStep = 3;
    static constexpr int kReportsToWalk = 3;

    /// The darkening overlay; its hole is fitted to each step's highlight.
    platform::Handle<ui::CutoutMask> cutoutMask;
    /// The object whose direct children are the strip's tiles.
    platform::Handle<platform::GameObject> tilesContainer;
    /// The HUD object; its group fades out at the end (no group: no fade).
    platform::Handle<platform::GameObject> hudGroup;
    /// The end button object; shown at the end, its group faded in (no group: no fade).
    platform::Handle<platform::GameObject> endButton;
    /// The tutorial's whole interface, faded out on the way to the run; none: the run loads
    /// at once.
    platform::Handle<platform::CanvasGroup> rootCanvasGroup;
    platform::Handle<platform::Text> tutorialText;
    std::vector<TutorialStep> tutorialSteps;

    /// Seconds of one half of the instruction's pulse, and its largest scale.
    float pulseSeconds = 0.5f;
    float pulseScale = 1.1f;
    float hudFadeSeconds = 0.5f;
    /// Game-time seconds between the HUD's fade and the end button's.
    float endButtonDelay = 1.0f;
    float endButtonFadeSeconds = 0.5f;
    float leaveFadeSeconds = 1.0f;

    /// The end button's action: sets and saves `tutorialShown`, then loads the run (behind
    /// the interface's fade when there is a root group). Once only.
    void EndTutorial();

    /// Index of the current step.
    int tutorialStep() const { return step_; }
    /// Step reports counted during the walk step.
    int jumpCount() const { return jumpCount_; }
    bool isStarted() const { return started_; }
    /// The end routine has shown the end button.
    bool isEnded() const { return ended_; }
    bool isLeaving() const { return leaving_; }
    /// The list has exactly `kStepCount` steps.
    bool hasValidSteps() const { return tutorialSteps.size() == kStepCount; }

    /// Registers the strip's tiles: each direct child of `tilesContainer` under the step its x
    /// position rounds to (halves to even); a negative step is skipped, a repeated one
    /// replaces the earlier tile.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Starts the tutorial when the game is in its Tutorial state.
    void Start() override;
    void OnDestroy() override;

private:
    /// The hold-to-repeat jump button on the walk step's highlight, if it has one.
    player::HoldButton* WalkJumpButton() const;
    void StartTutorial();
    void ShowCurrentStep();
    void Advance();
    void OnDefense();
    void OnAttack();
    void OnJump();
    void OnStep(std::int32_t step);
    void StopPulse();
    void LockInput();
    platform::Routine EndRoutine();

    platform::Subscription onDefense_;
    platform::Subscription onAttack_;
    platform::Subscription onJump_;
    platform::Subscription onStep_;
    platform::Tween pulse_;
    int step_ = 0;
    int jumpCount_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool leaving_ = false;
    int stateReportId_ = -1;
};

}  // namespace onboarding
