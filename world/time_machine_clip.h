#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/timeline.h"
#include "world/time_machine_types.h"

namespace world {

class ITimelineConditional;

/// One clip of a cutscene's control track: a marker, or a jump back (to a time or a marker)
/// taken when its condition object answers yes, or a pause marker (which does nothing).
class TimeMachineClip final : public platform::TimelineClip {
public:
    TimeMachineAction action = TimeMachineAction::Marker;
    TimeMachineCondition condition = TimeMachineCondition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    double timeToJumpTo = 0.0;
    /// The scene component to ask (it must implement `ITimelineConditional`).
    platform::Handle<platform::Component> interactionDetector;
    /// Set only for a clip that must not jump again this pass; jumps clear it.
    bool clipExecuted = false;

    /// The condition object, or nullptr when none is set, it is gone, or it answers nothing.
    ITimelineConditional* conditionalBehaviour() const;
    /// `conditionalBehaviour()->IsConditionMet(condition)`; false without one.
    bool ConditionMet() const;
    bool IsJump() const {
        return action == TimeMachineAction::JumpToTime || action == TimeMachineAction::JumpToMarker;
    }
};

}  // namespace world
