/*
 * Holds the channel subscription whose callback marks the condition as met, until `Unsubscribe`
 * drops it.
 */
#include "onboarding/simple_condition.h"

namespace onboarding {

void SimpleCondition::Subscribe() {
    if (IsMet()) {
        return;
    }
    subscription_ = conditionEvent_.Subscribe([this] { MarkAsMet(); });
}

void SimpleCondition::Unsubscribe() {
    subscription_.Reset();
}

}  // namespace onboarding
