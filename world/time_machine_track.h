#pragma once

#include <map>
#include <string>

#include "platform/timeline.h"
#include "world/time_machine_clip.h"

namespace world {

/// A cutscene's control track: markers and conditional jumps. Each time the playhead reaches a
/// jump clip (or steps over it within one advance, as a long frame may) the clip asks its
/// condition object once and, when the answer is yes, moves the playhead to its target: a
/// jump clip with `ConditionalNotMet` after a marker loops the section between them until the
/// condition is met. Only the first jump of an evaluation is taken.
class TimeMachineTrack final : public platform::TimelineTrack {
public:
    explicit TimeMachineTrack(std::string name = "Time Machine")
        : platform::TimelineTrack(std::move(name)) {}

    TimeMachineClip& AddMarker(double start, double duration, std::string label);
    TimeMachineClip& AddJumpToMarker(double start, double duration, std::string marker,
                                     TimeMachineCondition condition,
                                     platform::Handle<platform::Component> detector);
    TimeMachineClip& AddJumpToTime(double start, double duration, double target,
                                   TimeMachineCondition condition,
                                   platform::Handle<platform::Component> detector);
    TimeMachineClip& AddPause(double start, double duration);

    /// Marker label to start time, as recorded when the graph was built; the first marker of
    /// a label wins.
    const std::map<std::string, double>& markerClips() const { return markerClips_; }

    void OnGraphStart(platform::TimelineDirector& director) override;
    void ProcessFrame(platform::TimelineDirector& director,
                      const platform::TimelineFrame& frame) override;

private:
    /// Takes the clip's jump if it can; false when it did not jump.
    bool TryJump(platform::TimelineDirector& director, TimeMachineClip& clip);
    void WarnOnce(TimeMachineClip& clip, const std::string& message);

    std::map<std::string, double> markerClips_;
    std::map<const TimeMachineClip*, bool> warned_;
};

}  // namespace world
