#include "onboarding/onboard_step.h"

namespace onboarding {

void OnboardStep::Run(const std::vector<Action>& actions) {
    // Copied: an action may change the step's own lists.
    const std::vector<Action> copy = actions;
    for (const Action& action : copy) {
        if (action) {
            action();
        }
    }
}

}  // namespace onboarding
