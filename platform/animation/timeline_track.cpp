#include "platform/animation/timeline_track.h"

#include <algorithm>

namespace platform {
namespace {

// The last clip of a timeline stays active while a held timeline sits at its very end.
bool Inside(const TimelineClip& clip, double time, double duration) {
    if (time < clip.start) {
        return false;
    }
    return time < clip.end() || (clip.end() >= duration && time <= clip.end());
}

}  // namespace

double TimelineTrack::end() const {
    double last = 0.0;
    for (const auto& clip : clips_) {
        last = std::max(last, clip->end());
    }
    return last;
}

void TimelineTrack::ProcessFrame(TimelineDirector& director, const TimelineFrame& frame) {
    // By index over the clips there at the start: a hook may add clips (which may move the
    // list); those are first seen by the next evaluation.
    const std::size_t count = clips_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimelineClip* clip = clips_[i].get();
        if (clip->active_ && !Inside(*clip, frame.time, frame.duration)) {
            clip->active_ = false;
            clip->OnClipExit(director);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        TimelineClip* clip = clips_[i].get();
        if (Inside(*clip, frame.time, frame.duration)) {
            if (!clip->active_) {
                clip->active_ = true;
                clip->OnClipEnter(director);
            }
            clip->Process(director, frame.time - clip->start);
        } else if (frame.playing && !frame.wrapped && frame.previousTime < clip->start &&
                   frame.time >= clip->end()) {
            clip->OnClipEnter(director);
            clip->Process(director, clip->duration);
            clip->OnClipExit(director);
        }
    }
}

void TimelineTrack::OnGraphStop(TimelineDirector& director) {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        TimelineClip* clip = clips_[i].get();
        if (clip->active_) {
            clip->active_ = false;
            clip->OnClipExit(director);
        }
    }
}

}  // namespace platform
