/*
 * Pauses and resumes a timeline through its speed alone, and rewinds it to the start.
 */
#include "world/timeline_extensions.h"

namespace world {

void TimelineExtensions::PauseTimeline(platform::TimelineDirector& director) {
    director.SetSpeed(0.0);
}

void TimelineExtensions::ResumeTimeline(platform::TimelineDirector& director) {
    // The speed becomes 1 whatever it was before the pause.
    director.SetSpeed(1.0);
}

void TimelineExtensions::ResetTimeline(platform::TimelineDirector& director) {
    director.Stop();
    director.SetTime(0.0);
    director.Evaluate();
}

}  // namespace world
