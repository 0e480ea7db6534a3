/*
 * Moves the met flag both ways, dropping the subscription each time so a met condition stops
 * listening.
 */
#include "onboarding/phase_condition.h"

#include <string>

#include "platform/log.h"

namespace onboarding {

void PhaseCondition::MarkAsMet() {
    isMet_ = true;
    platform::Logger::Log(std::string(ClassName()) + " met!");
    Unsubscribe();
}

void PhaseCondition::Reset() {
    Unsubscribe();
    isMet_ = false;
}

}  // namespace onboarding
