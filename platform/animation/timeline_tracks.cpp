/*
 * Supplies tracks that let a timeline drive an object's active flag, an animator's states or a
 * sampling function. They rely on the base track for entering, processing and exiting clips and
 * add only their own effect. Targets are held by handle and resolved at each use, so one that no
 * longer resolves is skipped.
 */
#include "platform/animation.h"
#include "platform/timeline.h"

namespace platform {

ActivationTrack::ActivationTrack(GameObject& object, std::string name)
    : TimelineTrack(std::move(name)), object_(object.handle()) {}

TimelineClip& ActivationTrack::AddActiveClip(double start, double duration) {
    return AddClip<TimelineClip>(start, duration);
}

void ActivationTrack::OnGraphStart(TimelineDirector& director) {
    TimelineTrack::OnGraphStart(director);
    if (GameObject* object = object_.Get()) {
        // Taken before this graph's first evaluation changes the flag; `Revert` restores it on
        // stop.
        activeAtStart_ = object->activeSelf();
    }
}

void ActivationTrack::ProcessFrame(TimelineDirector& director, const TimelineFrame& frame) {
    // The base must run first: it updates which clips are active, and the flag below is derived
    // from that.
    TimelineTrack::ProcessFrame(director, frame);
    GameObject* object = object_.Get();
    if (object == nullptr) {
        return;
    }
    // Overlapping clips combine, so the object stays on until the last of them is left; in a gap,
    // or with no clips, it is switched off.
    bool active = false;
    for (const auto& clip : clips_) {
        active = active || clip->isActive();
    }
    if (object->activeSelf() != active) {
        object->SetActive(active);
    }
}

void ActivationTrack::OnGraphStop(TimelineDirector& director) {
    // Clips exit before the final flag is applied, so a change made by an exit hook does not
    // override the chosen outcome.
    TimelineTrack::OnGraphStop(director);
    GameObject* object = object_.Get();
    if (object == nullptr) {
        return;
    }
    switch (postPlayback) {
        case ActivationPostPlayback::LeaveAsIs:
            break;
        case ActivationPostPlayback::Active:
            object->SetActive(true);
            break;
        case ActivationPostPlayback::Inactive:
            object->SetActive(false);
            break;
        case ActivationPostPlayback::Revert:
            object->SetActive(activeAtStart_);
            break;
    }
}

AnimatorStateClip::AnimatorStateClip(Handle<Animator> animator, std::string state, int layer)
    : animator_(animator), state_(std::move(state)), layer_(layer) {}

void AnimatorStateClip::OnClipEnter(TimelineDirector& director) {
    (void)director;
    if (Animator* animator = animator_.Get()) {
        animator->Play(state_, layer_);
    }
}

void CurveClip::Process(TimelineDirector& director, double localTime) {
    (void)director;
    // An empty function would throw when called. For a clip starting at 2, an evaluation at 2.5
    // samples 0.5; a clip skipped within one step samples its full duration.
    if (sample_) {
        sample_(localTime);
    }
}

AnimationTrack::AnimationTrack(Animator* animator, std::string name)
    : TimelineTrack(std::move(name)), animator_(animator) {}

AnimatorStateClip& AnimationTrack::AddStateClip(double start, double duration, std::string state,
                                                int layer) {
    return AddClip<AnimatorStateClip>(start, duration, animator_, std::move(state), layer);
}

CurveClip& AnimationTrack::AddCurveClip(double start, double duration,
                                        std::function<void(double)> sample) {
    return AddClip<CurveClip>(start, duration, std::move(sample));
}

}  // namespace platform
