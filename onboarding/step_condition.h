#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "onboarding/phase_condition.h"
#include "platform/subscription.h"

namespace onboarding {

/// Met once the player has walked `requiredSteps` steps, counted across runs and restarts of
/// the application. The count is kept in the preferences store under a key of its own phase
/// (`TransientKey` + "_" + phase id), loaded when the condition subscribes, written at every
/// counted step and deleted only when the phase is completed: a met condition that the player
/// has not yet finished in the menu is met again after a restart.
class StepCondition final : public PhaseCondition {
public:
    static constexpr std::string_view TransientKey = "Transient_TotalSteps";

    StepCondition(std::int32_t steps, std::string phaseId);

    /// The preferences key of `phaseId`'s progress.
    static std::string KeyFor(std::string_view phaseId);

    /// Loads the stored progress (0 if absent), logs it, starts counting from the run's
    /// current step and listens to the step channel; progress already enough meets it at once.
    void Subscribe() override;
    void Unsubscribe() override;
    /// Meets the condition when the counted steps reach the required ones.
    void Evaluate() override;
    /// Deletes the stored progress.
    void OnPhaseCompleted() override;
    void Reset() override;

    std::int32_t requiredSteps() const { return requiredSteps_; }
    std::int32_t totalSteps() const { return totalSteps_; }
    std::int32_t lastStep() const { return lastStep_; }
    const std::string& key() const { return key_; }
    bool isSubscribed() const { return subscription_.active(); }

    /// One report of the step channel: counts an increase since the last report (a new run's
    /// lower step adds nothing), saves the progress and evaluates.
    void OnStep(std::int32_t currentStep);

protected:
    std::string_view ClassName() const override { return "StepCondition"; }

private:
    void SaveProgress() const;

    std::int32_t requiredSteps_;
    std::string key_;
    std::int32_t totalSteps_ = 0;
    std::int32_t lastStep_ = 0;
    platform::Subscription subscription_;
};

}  // namespace onboarding
