/*
 * Answers a clip's condition from one stored flag: while it is false, ConditionalNotMet is met and
 * ConditionalMet is not.
 */
#include "world/timeline_conditional.h"

namespace world {

bool TimelineConditional::IsConditionMet(TimeMachineCondition condition) {
    switch (condition) {
        case TimeMachineCondition::Always:
            return true;
        case TimeMachineCondition::ConditionalNotMet:
            return !timelineConditionMet_;
        case TimeMachineCondition::ConditionalMet:
            return timelineConditionMet_;
        case TimeMachineCondition::Never:
            break;
    }
    // Never ends here, as does a value outside the enumeration.
    return false;
}

}  // namespace world
