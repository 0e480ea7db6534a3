#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/animation/timeline_track.h"
#include "platform/notification.h"

namespace platform {

/// What a playing timeline does at its end.
enum class DirectorWrapMode {
    Hold,  ///< stays on the last moment, still playing, until stopped
    Loop,  ///< starts again from 0
    None,  ///< stops (and raises `stopped`)
};

enum class DirectorState { Stopped, Playing, Paused };

/// Plays a set of tracks along one clock. Knows nothing of scenes; the `PlayableDirector`
/// component wraps it and feeds it time.
///
/// `Play` builds the graph (the tracks' `OnGraphStart`) if needed and starts advancing on the
/// next `Advance`; `Stop` exits every active clip, sets the time back to 0 and raises `stopped`
/// if it was playing or paused. Tracks are evaluated in the order they were added.
class TimelineDirector {
public:
    TimelineDirector() = default;
    virtual ~TimelineDirector() = default;
    TimelineDirector(const TimelineDirector&) = delete;
    TimelineDirector& operator=(const TimelineDirector&) = delete;

    /// Adds a track constructed from `args`.
    template <class T, class... Args>
    T& AddTrack(Args&&... args) {
        auto track = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    std::span<const std::unique_ptr<TimelineTrack>> tracks() const { return tracks_; }

    void Play();
    /// Safe inside a clip's or signal's callback: the stop then happens once the current
    /// evaluation has finished.
    void Stop();
    void Pause();
    /// Continues a paused timeline (same as `Play` then).
    void Resume();
    DirectorState state() const { return state_; }
    bool isPlaying() const { return state_ == DirectorState::Playing; }

    /// Seconds from the start. Setting moves the playhead; the tracks see it at the next
    /// evaluation (a clip that jumps the playhead from its hook is safe).
    double time() const { return time_; }
    void SetTime(double seconds);
    /// Shows the current time on every track without advancing it.
    void Evaluate();

    /// The explicit duration if one was set, else where the last track ends.
    double duration() const;
    /// A negative value goes back to the tracks' own end.
    void SetDuration(double seconds) { duration_ = seconds; }

    DirectorWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }

    /// The root playable's speed: 0 holds the playhead while the timeline keeps evaluating.
    double speed() const { return speed_; }
    void SetSpeed(double speed) { speed_ = speed; }

    /// Advances a playing timeline by `deltaTime` seconds times the speed and evaluates it.
    void Advance(double deltaTime);

    /// Raised when the director stops (by `Stop`, or at the end with `DirectorWrapMode::None`).
    Notification<TimelineDirector&>& stopped() { return stopped_; }

private:
    void BuildGraph();
    void Process(const TimelineFrame& frame);
    void StopNow();

    std::vector<std::unique_ptr<TimelineTrack>> tracks_;
    DirectorState state_ = DirectorState::Stopped;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
    double time_ = 0.0;
    double duration_ = -1.0;
    double speed_ = 1.0;
    bool graphBuilt_ = false;
    bool first_ = false;
    int processing_ = 0;  // evaluations under way (a clip may evaluate again from its hook)
    bool stopRequested_ = false;
    Notification<TimelineDirector&> stopped_;
};

}  // namespace platform
