/*
 * Counts how often the cutscene asks its question and, at the required count, marks the condition
 * met and opens the chest before the base class gives its answer.
 */
#include "world/safezone_chest_timeline_condition.h"

#include "world/safezone_chest_control.h"

namespace world {

bool SafezoneChestTimelineCondition::IsConditionMet(TimeMachineCondition condition) {
    ++loopCount_;
    // A condition already met, also through `SetConditionMet`, skips the opening here.
    if (loopCount_ >= requiredLoopCount && !timelineConditionMet()) {
        SetTimelineConditionMet(true);
        if (SafezoneChestControl* chest = safezoneChestControl.Get()) {
            chest->EndCutScene();
        }
    }
    return TimelineConditional::IsConditionMet(condition);
}

void SafezoneChestTimelineCondition::ResetVisit() {
    loopCount_ = 0;
    SetTimelineConditionMet(false);
}

}  // namespace world
