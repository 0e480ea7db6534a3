/*
 * Counts walked steps as differences between step reports and stores the sum, so it carries over
 * from one run to the next. `Subscribe` must come first, since it loads the stored sum and the
 * step to count from; `OnStep` then adds, saves and lets `Evaluate` compare the sum with the
 * requirement.
 */
#include "onboarding/step_condition.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/math_helper.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace onboarding {

StepCondition::StepCondition(std::int32_t steps, std::string phaseId)
    : requiredSteps_(steps), key_(KeyFor(phaseId)) {}

std::string StepCondition::KeyFor(std::string_view phaseId) {
    return std::string(TransientKey) + "_" + std::string(phaseId);
}

void StepCondition::Subscribe() {
    // Loaded here rather than at construction: the table is built once per process, possibly
    // before the data folder (and so the store) is known.
    totalSteps_ = platform::Preferences::GetInt(key_, 0);
    // Taken before listening, so that the first report does not count steps walked earlier in this
    // run.
    lastStep_ = core::GameManager::Session().step();
    platform::Logger::Log("StepCondition subscribed with total steps: " +
                          std::to_string(totalSteps_) + "/" + std::to_string(requiredSteps_));
    if (IsMet()) {
        return;
    }
    subscription_ = core::Events::onStep.Subscribe(*this, &StepCondition::OnStep);
    Evaluate();
}

void StepCondition::Unsubscribe() {
    subscription_.Reset();
}

void StepCondition::OnStep(std::int32_t currentStep) {
    // With `lastStep_` 10, a report of 12 adds 2; a new run's 0 gives a negative difference, adds
    // nothing and becomes the base for the next report. The 64-bit subtraction cannot overflow.
    const std::int64_t delta = std::int64_t{currentStep} - std::int64_t{lastStep_};
    lastStep_ = currentStep;
    if (delta > 0) {
        const auto counted = static_cast<std::int32_t>(
            std::min<std::int64_t>(delta, std::numeric_limits<std::int32_t>::max()));
        totalSteps_ = core::MathHelper::SaturatingAdd(totalSteps_, counted);
        SaveProgress();
    }
    Evaluate();
}

void StepCondition::Evaluate() {
    if (!IsMet() && totalSteps_ >= requiredSteps_) {
        MarkAsMet();
    }
}

void StepCondition::OnPhaseCompleted() {
    platform::Preferences::DeleteKey(key_);
    platform::Preferences::Save();
}

// Clears the values in memory but leaves the stored sum, which the next `Subscribe` loads again.
void StepCondition::Reset() {
    PhaseCondition::Reset();
    totalSteps_ = 0;
    lastStep_ = 0;
}

void StepCondition::SaveProgress() const {
    platform::Preferences::SetInt(key_, totalSteps_);
    platform::Preferences::Save();
}

}  // namespace onboarding
