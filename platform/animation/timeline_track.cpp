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
    for (const auto& clip : clips_) {
        if (clip->active_ && !Inside(*clip, frame.time, frame.duration)) {
            clip->active_ = false;
            clip->OnClipExit(director);
        }
    }
    for (const auto& clip : clips_) {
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
    for (const auto& clip : clips_) {
        if (clip->active_) {
            clip->active_ = false;
            clip->OnClipExit(director);
        }
    }
}

}  // namespace platform
