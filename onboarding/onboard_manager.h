#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "onboarding/onboard_phase.h"
#include "onboarding/onboard_ui_handler.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"
#include "ui/menu_page.h"

namespace onboarding {

/// Walks the player through the menu, one phase of guided steps at a time. Each time the home
/// page has finished showing, the phase that the phase table allows now (met in a run, not yet
/// completed) starts from its first step not done; each step points at one control and waits
/// for the player to use it; when every step is done the phase is recorded as completed.
///
/// At most one completion trigger is armed at any time, and it is removed before any step is
/// set up or suspended, so one tap completes exactly one step however often the home page is
/// shown again.
class OnboardManager final : public platform::Component {
public:
    platform::Handle<OnboardUIHandler> uiHandler;
    /// Its "shown" notification starts the onboarding.
    platform::Handle<ui::Page> homePage;
    /// A step whose control lies on a page that is not visible waits for that page to show.
    bool useSuspension = false;
    std::vector<OnboardPhase> phases;

    /// The id of the phase that may run now (its condition met, not completed), or none.
    std::function<std::optional<std::string>()> qualifiedPhase;
    /// Records the phase as completed, saved at once.
    std::function<void(const std::string& phaseId)> markPhaseCompleted;

    std::span<const OnboardPhase> Phases() const { return phases; }

    /// Starts the phase at `phaseIndex` of `phases` from its first step not done. An index
    /// outside the list ends the onboarding (logged) and hides its elements.
    void StartPhase(int phaseIndex);
    /// Sets up the first step not done at or after the current one, or finishes the phase.
    void NextStep();
    /// Completes the current step and moves on; does nothing when no step is current.
    void CompleteStep();
    /// Records the current phase as completed if all its steps are.
    void CompletePhase();
    /// Takes back one unit of an owned item and refunds its price through the balance (the
    /// inventory empties a slot that held the last unit). Nothing for an item not owned.
    void RollbackPurchase(std::string_view itemId);

    int currentPhaseIndex() const { return currentPhaseIndex_; }
    int currentStepIndex() const { return currentStepIndex_; }
    /// The step set up or waiting for its page, or nullptr when no phase is running.
    const OnboardStep* CurrentStep() const;
    /// The control whose use completes the current step while its trigger is armed, else
    /// nullptr (the bot taps it).
    platform::Selectable* CurrentControl() const;
    /// The current step waits for its page to show.
    bool isSuspended() const { return suspension_.active(); }
    /// The completion trigger of the current step is armed.
    bool isTriggerArmed() const { return trigger_.active(); }

    /// The index of the current step while a phase runs, else none (the state file's
    /// "onboarding" "step").
    std::optional<int> ReportedStep() const;

    void OnEnable() override;
    void OnDisable() override;
    /// Sets the current step up again when the control it found has been destroyed (a list
    /// rebuilt under it), and waits for the control's page again when that page is closed
    /// under the step, so the player is never left facing a hole onto nothing.
    void Update() override;

private:
    void OnHomeShown();
    OnboardPhase* CurrentPhase();
    OnboardStep* MutableCurrentStep();
    void SetupStep(OnboardStep& step);
    platform::RectTransform* ResolveTarget(OnboardStep& step);
    void Suspend(ui::Page& page);
    void ArmTrigger(OnboardStep& step);
    void Disarm();
    void HideElements();

    platform::Subscription homeShown_;
    platform::Subscription suspension_;
    platform::Subscription trigger_;
    bool stepSet_ = false;
    int currentPhaseIndex_ = -1;
    int currentStepIndex_ = 0;
};

}  // namespace onboarding
