/*
 * Builds a cutscene's control clips and, while the timeline runs, moves its playhead. The Add
 * methods fill in clips; OnGraphStart then records the marker labels and start times, which jumps
 * to markers depend on. On each frame ProcessFrame walks the clips in stored order, picks the jump
 * clips the playhead has reached and hands them to TryJump, which finds the target, asks the
 * condition object and sets the director's time. The walk ends at the first jump taken, while a
 * clip that cannot jump is logged once and passed over.
 */
#include "world/time_machine_track.h"

#include <sstream>

#include "platform/log.h"
#include "world/timeline_conditional_interface.h"

namespace world {
namespace {

// The playhead is in the clip, or this advance carried it from before the clip to past its
// end (a long frame over a short clip): both count as reaching it.
bool Reached(const TimeMachineClip& clip, const platform::TimelineFrame& frame) {
    // The end is exclusive, so where two clips touch, the shared instant belongs to the later one.
    if (frame.time >= clip.start && frame.time < clip.end()) {
        return true;
    }
    // A clip that runs to the end of the timeline also owns its last instant. With a duration of
    // 10 and a clip from 8 to 10, time 10 fails the test above but passes here.
    if (clip.end() >= frame.duration && frame.time >= clip.start && frame.time <= clip.end()) {
        return true;
    }
    // Catches a clip stepped over whole: for one from 5.0 to 5.1, an advance from 4.9 to 5.2
    // counts. After a wrap, previousTime belongs to the pass before, so the comparison would not
    // describe one forward move.
    return frame.playing && !frame.wrapped && frame.previousTime < clip.start &&
           frame.time >= clip.end();
}

std::string DisplayName(const TimeMachineClip& clip) {
    std::ostringstream name;
    switch (clip.action) {
        case TimeMachineAction::Marker:
            name << "\u25cf " << clip.markerLabel;
            break;
        case TimeMachineAction::JumpToTime:
            // Default stream formatting keeps six significant digits, so 123.45678 is shown as
            // 123.457; the jump itself uses the full value.
            name << "\u21a9 " << clip.timeToJumpTo;
            break;
        case TimeMachineAction::JumpToMarker:
            name << "\u21a9\ufe0e  " << clip.markerToJumpTo;
            break;
        case TimeMachineAction::Pause:
            name << "||";
            break;
    }
    return name.str();
}

}  // namespace

// The label becomes a jump target only when OnGraphStart next runs, since that is where
// markerClips_ is filled.
TimeMachineClip& TimeMachineTrack::AddMarker(double start, double duration, std::string label) {
    auto& clip = AddClip<TimeMachineClip>(start, duration);
    clip.action = TimeMachineAction::Marker;
    clip.markerLabel = std::move(label);
    clip.displayName = DisplayName(clip);
    return clip;
}

TimeMachineClip& TimeMachineTrack::AddJumpToMarker(double start, double duration,
                                                   std::string marker,
                                                   TimeMachineCondition condition,
                                                   platform::Handle<platform::Component> detector) {
    auto& clip = AddClip<TimeMachineClip>(start, duration);
    clip.action = TimeMachineAction::JumpToMarker;
    clip.markerToJumpTo = std::move(marker);
    clip.condition = condition;
    clip.interactionDetector = detector;
    clip.displayName = DisplayName(clip);
    return clip;
}

TimeMachineClip& TimeMachineTrack::AddJumpToTime(double start, double duration, double target,
                                                 TimeMachineCondition condition,
                                                 platform::Handle<platform::Component> detector) {
    auto& clip = AddClip<TimeMachineClip>(start, duration);
    clip.action = TimeMachineAction::JumpToTime;
    clip.timeToJumpTo = target;
    clip.condition = condition;
    clip.interactionDetector = detector;
    clip.displayName = DisplayName(clip);
    return clip;
}

TimeMachineClip& TimeMachineTrack::AddPause(double start, double duration) {
    auto& clip = AddClip<TimeMachineClip>(start, duration);
    clip.action = TimeMachineAction::Pause;
    clip.displayName = DisplayName(clip);
    return clip;
}

void TimeMachineTrack::OnGraphStart(platform::TimelineDirector& director) {
    platform::TimelineTrack::OnGraphStart(director);
    // Without this, emplace below would keep the start times of an earlier graph for labels that
    // have since moved.
    markerClips_.clear();
    for (const auto& base : clips_) {
        auto* clip = dynamic_cast<TimeMachineClip*>(base.get());
        if (clip == nullptr) {
            continue;
        }
        // The clip's fields are public and may have changed since it was added, so the name is
        // built again.
        clip->displayName = DisplayName(*clip);
        if (clip->action == TimeMachineAction::Marker) {
            // For a repeated label, emplace keeps the entry that comes first in clips_, which
            // decides the target whatever the start times are.
            markerClips_.emplace(clip->markerLabel, clip->start);
        }
    }
}

void TimeMachineTrack::ProcessFrame(platform::TimelineDirector& director,
                                    const platform::TimelineFrame& frame) {
    platform::TimelineTrack::ProcessFrame(director, frame);
    // The count is fixed before any condition is asked, so a clip appended by a condition's answer
    // waits for the next frame. The clips must not shrink during the loop.
    const std::size_t count = clips_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* clip = dynamic_cast<TimeMachineClip*>(clips_[i].get());
        // A clip stays reached on every frame the playhead spends inside it, so one whose
        // condition says no is asked again on the next frame.
        if (clip == nullptr || clip->clipExecuted || !clip->IsJump() || !Reached(*clip, frame)) {
            continue;
        }
        if (TryJump(director, *clip)) {
            // The playhead has moved: the clips after this one belong to a pass not taken.
            return;
        }
    }
}

bool TimeMachineTrack::TryJump(platform::TimelineDirector& director, TimeMachineClip& clip) {
    // The object is required even when the condition is Always, because the answer comes from it
    // and not from the clip.
    if (clip.conditionalBehaviour() == nullptr) {
        WarnOnce(clip, "[Cutscene] The jump clip \"" + clip.displayName +
                           "\" has no condition object; it does not jump.");
        return false;
    }
    double target = clip.timeToJumpTo;
    if (clip.action == TimeMachineAction::JumpToMarker) {
        const auto marker = markerClips_.find(clip.markerToJumpTo);
        if (marker == markerClips_.end()) {
            WarnOnce(clip, "[Cutscene] The marker \"" + clip.markerToJumpTo +
                               "\" was never recorded; the clip does not jump.");
            return false;
        }
        target = marker->second;
    }
    // Asked last, once the target is known: an implementation may count or react to questions, so
    // it should not be asked about a jump that cannot happen.
    if (!clip.ConditionMet()) {
        return false;
    }
    // With a marker at 4 and a ConditionalNotMet clip at 9, an unmet condition sends the playhead
    // from 9 back to 4; once it is met, TryJump returns false above and play runs on.
    director.SetTime(target);
    clip.clipExecuted = false;
    return true;
}

void TimeMachineTrack::WarnOnce(TimeMachineClip& clip, const std::string& message) {
    // Insertion succeeds only the first time for a clip, and both warnings share that entry, so a
    // clip logs one message in the track's lifetime even if its problem changes.
    if (warned_.emplace(&clip, true).second) {
        platform::Logger::LogWarning(message);
    }
}

}  // namespace world
