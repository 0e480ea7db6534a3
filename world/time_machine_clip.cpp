/*
 * Resolves the clip's scene component to the condition interface and passes the clip's condition
 * to it; a null cast result makes the answer false.
 */
#include "world/time_machine_clip.h"

#include "world/timeline_conditional_interface.h"

namespace world {

ITimelineConditional* TimeMachineClip::conditionalBehaviour() const {
    return dynamic_cast<ITimelineConditional*>(interactionDetector.Get());
}

bool TimeMachineClip::ConditionMet() const {
    ITimelineConditional* conditional = conditionalBehaviour();
    return conditional != nullptr && conditional->IsConditionMet(condition);
}

}  // namespace world
