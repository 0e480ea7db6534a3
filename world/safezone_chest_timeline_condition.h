#pragma once

#include <cstdint>

#include "world/timeline_conditional.h"

namespace world {

class SafezoneChestControl;

/// The safe-zone cutscene's chest condition: each question counts a loop of the chest section,
/// and after `requiredLoopCount` questions the chest opens by itself.
class SafezoneChestTimelineCondition final : public TimelineConditional {
public:
    std::int32_t requiredLoopCount = 1;
    platform::Handle<SafezoneChestControl> safezoneChestControl;

    void SetConditionMet(bool met) { SetTimelineConditionMet(met); }
    bool IsConditionMet(TimeMachineCondition condition) override;
    /// A new visit: no loop counted and the condition not met.
    void ResetVisit();
    std::int32_t loopCount() const { return loopCount_; }

private:
    std::int32_t loopCount_ = 0;
};

}  // namespace world
