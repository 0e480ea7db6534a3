/*
 * Reads the steps' completion flags afresh on each call, so no cached result goes stale.
 */
#include "onboarding/onboard_phase.h"

#include <algorithm>

namespace onboarding {

bool OnboardPhase::IsCompleted() const {
    return std::all_of(steps.begin(), steps.end(),
                       [](const OnboardStep& step) { return step.IsCompleted; });
}

}  // namespace onboarding
