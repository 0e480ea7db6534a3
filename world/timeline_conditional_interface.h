#pragma once

#include "world/time_machine_types.h"

namespace world {

/// What a cutscene's jump clips ask before they jump: a game condition a cutscene waits on.
class ITimelineConditional {
public:
    virtual ~ITimelineConditional() = default;
    virtual bool timelineConditionMet() const = 0;
    /// Asked once each time the playhead reaches a jump clip that names this object.
    virtual bool IsConditionMet(TimeMachineCondition condition) = 0;
};

}  // namespace world
