#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/singleton.h"
#include "onboarding/phase_state.h"
#include "platform/subscription.h"

namespace onboarding {

/// The scene's view of the onboarding: selects the active phase (the first of the phase table
/// that the save record does not list as completed), completes phases and saves them. The menu
/// and the game scene each hold one; the completed list itself is the save record's
/// `completedPhases`.
///
/// The phase is selected when the manager awakes, so build it before the objects that read it:
/// they find it selected when they start. While enabled it evaluates the active phase at game
/// over (a log line) and adds `"onboarding": {"phase": id or null, "step": index or null}` to
/// the state file.
class PhaseManager final : public core::Singleton<PhaseManager> {
public:
    /// The guided onboarding's current step, for the state file; unset (or none) reports null.
    std::function<std::optional<int>()> currentStep;

    /// Re-selects the active phase: unsubscribes the old one's condition, takes the first phase
    /// not completed and subscribes its condition.
    void DeterminePhase();
    /// Evaluates the active phase's condition and logs when it is met; changes nothing else.
    void EvaluatePhase();
    /// Whether the save record lists `phaseId` as completed.
    bool IsPhaseCompleted(std::string_view phaseId) const;
    /// Appends `phaseId` to the completed phases and saves at once; an id already there does
    /// nothing. Completing the active phase selects the next one in the same call.
    void MarkPhaseCompleted(std::string_view phaseId);
    /// The active phase, met or not; nullptr when every phase is completed.
    PhaseState* GetActivePhase() const;
    /// The active phase only if it is met; nullptr otherwise.
    PhaseState* GetQualifiedPhase() const;
    /// The active phase's id, or none.
    std::optional<std::string_view> activePhaseId() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnSingletonAwake() override;

private:
    void OnGameOver() { EvaluatePhase(); }

    /// Index of the active phase in the table.
    std::optional<std::size_t> activePhase_;
    platform::Subscription onGameOver_;
    int stateReportId_ = -1;
};

}  // namespace onboarding
