#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/timeline_track.h"

namespace platform {

/// Moments that run a callback when playback passes them: once per pass (again after the
/// timeline loops or jumps back before them), never on a manual `Evaluate`.
class SignalTrack : public TimelineTrack {
public:
    using TimelineTrack::TimelineTrack;

    /// Adds a moment at `time` seconds. Added from a signal's callback, it joins once the
    /// signals being fired have run, so it is first passed by a later step.
    void AddSignal(double time, std::function<void()> callback);

    double end() const override;
    void ProcessFrame(TimelineDirector& director, const TimelineFrame& frame) override;

private:
    struct Signal {
        double time;
        std::function<void()> callback;
    };
    /// Fires the signals in (from, to], or [from, to] when `inclusive`.
    void Fire(double from, double to, bool inclusive);
    void Insert(Signal signal);

    std::vector<Signal> signals_;  // by time
    bool firing_ = false;
    std::vector<Signal> added_;  // added by callbacks while firing
};

}  // namespace platform
