#pragma once

#include <memory>
#include <string>

#include "onboarding/phase_condition.h"

namespace onboarding {

/// One phase of the onboarding: its id (compared by exact string equality) and the condition
/// that opens it, if any.
class PhaseState {
public:
    PhaseState(std::string phaseId, std::unique_ptr<PhaseCondition> condition)
        : phaseId(std::move(phaseId)), condition_(std::move(condition)) {}

    const std::string phaseId;

    /// The condition, or nullptr for a phase that is open at once.
    PhaseCondition* condition() const { return condition_.get(); }
    /// True when there is no condition or it is met.
    bool IsMet() const { return !condition_ || condition_->IsMet(); }

    /// Subscribes, unsubscribes, evaluates the condition; each does nothing without one.
    void Enable();
    void Disable();
    void Evaluate();
    /// Tells the condition its phase has been completed.
    void Complete();

private:
    std::unique_ptr<PhaseCondition> condition_;
};

}  // namespace onboarding
