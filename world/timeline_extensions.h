#pragma once

#include "platform/timeline.h"

namespace world {

/// Cutscene operations the game's components share.
struct TimelineExtensions {
    /// Holds the playhead (speed 0) while the timeline keeps evaluating.
    static void PauseTimeline(platform::TimelineDirector& director);
    static void ResumeTimeline(platform::TimelineDirector& director);
    /// Stops, goes back to 0 and evaluates once, so the view shows the first moment.
    static void ResetTimeline(platform::TimelineDirector& director);
};

}  // namespace world
