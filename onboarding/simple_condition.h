#pragma once

#include "core/game_event.h"
#include "onboarding/phase_condition.h"
#include "platform/subscription.h"

namespace onboarding {

/// Met by one firing of a parameterless game channel (a checkpoint reached, a safe zone
/// entered). Evaluate does nothing: the event alone decides.
class SimpleCondition final : public PhaseCondition {
public:
    /// `conditionEvent` is a process-wide channel, so it outlives the condition.
    explicit SimpleCondition(core::GameEvent<>& conditionEvent) : conditionEvent_(conditionEvent) {}

    /// A condition already met stays met and does not listen again.
    void Subscribe() override;
    void Unsubscribe() override;
    void Evaluate() override {}

    bool isSubscribed() const { return subscription_.active(); }

protected:
    std::string_view ClassName() const override { return "SimpleCondition"; }

private:
    core::GameEvent<>& conditionEvent_;
    platform::Subscription subscription_;
};

}  // namespace onboarding
