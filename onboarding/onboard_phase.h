#pragma once

#include <string>
#include <vector>

#include "onboarding/onboard_step.h"

namespace onboarding {

/// One onboarding phase of the menu: the steps run for a phase of the phase table, in order.
struct OnboardPhase {
    /// Must equal a phase id of the phase table to ever run.
    std::string phaseId;
    std::vector<OnboardStep> steps;

    /// Every step completed (true for no steps).
    bool IsCompleted() const;
};

}  // namespace onboarding
