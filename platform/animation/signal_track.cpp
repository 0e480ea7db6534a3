/*
 * Keeps callbacks sorted by time and runs those whose moment lies in the stretch the playhead just
 * crossed. `ProcessFrame` turns a playback step into one or two intervals for `Fire`, which parks
 * signals added meanwhile until its outermost call ends.
 */
#include "platform/animation/signal_track.h"

#include <algorithm>

#include "platform/animation/timeline_director.h"

namespace platform {

void SignalTrack::AddSignal(double time, std::function<void()> callback) {
    Signal signal{std::max(0.0, time), std::move(callback)};
    if (firing_) {
        // Inserting now would move the callback that is running.
        added_.push_back(std::move(signal));
        return;
    }
    Insert(std::move(signal));
}

void SignalTrack::Insert(Signal signal) {
    // Equal times go after the existing ones, so signals sharing a moment fire in the order they
    // were inserted.
    auto where = std::upper_bound(signals_.begin(), signals_.end(), signal.time,
                                  [](double t, const Signal& s) { return t < s.time; });
    signals_.insert(where, std::move(signal));
}

double SignalTrack::end() const {
    return std::max(TimelineTrack::end(), signals_.empty() ? 0.0 : signals_.back().time);
}

void SignalTrack::ProcessFrame(TimelineDirector& director, const TimelineFrame& frame) {
    TimelineTrack::ProcessFrame(director, frame);
    if (!frame.playing) {
        return;
    }
    if (frame.wrapped) {
        // In a 10 second loop stepping from 9.5 to 0.3, this covers (9.5, 10] and the next call
        // [0, 0.3], inclusive so that a signal at 0 fires in each new round.
        Fire(frame.previousTime, frame.duration, frame.first);
        Fire(0.0, frame.time, true);
    } else {
        Fire(frame.previousTime, frame.time, frame.first);
    }
}

void SignalTrack::Fire(double from, double to, bool inclusive) {
    // A callback that advances the director can re-enter here; the inner call must not merge while
    // the outer loop still iterates.
    const bool outermost = !firing_;
    firing_ = true;
    for (const Signal& signal : signals_) {
        const bool after = inclusive ? signal.time >= from : signal.time > from;
        if (after && signal.time <= to && signal.callback) {
            signal.callback();
        }
    }
    if (outermost) {
        firing_ = false;
        for (Signal& signal : added_) {
            Insert(std::move(signal));
        }
        added_.clear();
    }
}

}  // namespace platform
