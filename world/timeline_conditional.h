#pragma once

#include "platform/objects.h"
#include "world/timeline_conditional_interface.h"

namespace world {

/// A scene component holding one condition flag for cutscenes: `Always` is met, `Never` is
/// not, `ConditionalMet` and `ConditionalNotMet` read the flag. Subclasses may count or react
/// to the questions.
class TimelineConditional : public platform::Component, public ITimelineConditional {
public:
    bool timelineConditionMet() const override { return timelineConditionMet_; }
    bool IsConditionMet(TimeMachineCondition condition) override;

protected:
    void SetTimelineConditionMet(bool met) { timelineConditionMet_ = met; }

private:
    bool timelineConditionMet_ = false;
};

}  // namespace world
