#include "platform/animation/timeline_director.h"

#include <algorithm>
#include <cmath>

namespace platform {

double TimelineDirector::duration() const {
    if (duration_ >= 0.0) {
        return duration_;
    }
    double last = 0.0;
    for (const auto& track : tracks_) {
        last = std::max(last, track->end());
    }
    return last;
}

void TimelineDirector::BuildGraph() {
    if (graphBuilt_) {
        return;
    }
    graphBuilt_ = true;
    // By index: a track may add tracks from its hook, which start with the rest.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        tracks_[i]->OnGraphStart(*this);
    }
}

void TimelineDirector::Play() {
    if (state_ == DirectorState::Playing) {
        return;
    }
    const bool fromStop = state_ == DirectorState::Stopped;
    BuildGraph();
    state_ = DirectorState::Playing;
    first_ = fromStop;
    stopRequested_ = false;
}

void TimelineDirector::Pause() {
    if (state_ == DirectorState::Playing) {
        state_ = DirectorState::Paused;
    }
}

void TimelineDirector::Resume() {
    if (state_ == DirectorState::Paused) {
        state_ = DirectorState::Playing;
    }
}

void TimelineDirector::Stop() {
    if (processing_ > 0) {
        stopRequested_ = true;
        return;
    }
    StopNow();
}

void TimelineDirector::StopNow() {
    stopRequested_ = false;
    const bool wasRunning = state_ != DirectorState::Stopped;
    if (graphBuilt_) {
        graphBuilt_ = false;
        for (std::size_t i = 0; i < tracks_.size(); ++i) {
            tracks_[i]->OnGraphStop(*this);
        }
    }
    state_ = DirectorState::Stopped;
    time_ = 0.0;
    first_ = false;
    if (wasRunning) {
        stopped_.Raise(*this);
    }
}

void TimelineDirector::SetTime(double seconds) {
    time_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void TimelineDirector::Evaluate() {
    BuildGraph();
    Process({.previousTime = time_, .time = time_, .duration = duration(), .playing = false});
}

void TimelineDirector::Advance(double deltaTime) {
    if (state_ != DirectorState::Playing) {
        return;
    }
    const double length = duration();
    const double previous = time_;
    const double step = std::isfinite(deltaTime) ? std::max(0.0, deltaTime) * speed_ : 0.0;
    double next = std::isfinite(step) ? std::max(0.0, previous + step) : previous;
    bool wrapped = false;
    bool finished = false;
    if (next >= length) {
        switch (wrapMode_) {
            case DirectorWrapMode::Hold:
                next = length;
                break;
            case DirectorWrapMode::Loop:
                if (length > 0.0) {
                    next = std::fmod(next, length);
                    wrapped = true;
                } else {
                    next = 0.0;
                }
                break;
            case DirectorWrapMode::None:
                next = length;
                finished = true;
                break;
        }
    }
    time_ = next;
    Process({.previousTime = previous,
             .time = next,
             .duration = length,
             .playing = true,
             .first = first_,
             .wrapped = wrapped});
    first_ = false;
    // A clip may have moved the playhead back (a loop in the cutscene): then it goes on.
    if (stopRequested_ || (finished && time_ >= length)) {
        StopNow();
    }
}

void TimelineDirector::Process(const TimelineFrame& frame) {
    ++processing_;
    // By index over the tracks there at the start: one added by a clip (which may move the
    // list) is first evaluated next time.
    const std::size_t count = tracks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimelineTrack& track = *tracks_[i];
        if (!track.muted()) {
            track.ProcessFrame(*this, frame);
        }
        if (stopRequested_) {
            break;
        }
    }
    // The outermost evaluation stops; a nested one (from a clip's hook) leaves it to its caller.
    if (--processing_ == 0 && stopRequested_ && !frame.playing) {
        StopNow();
    }
}

}  // namespace platform
