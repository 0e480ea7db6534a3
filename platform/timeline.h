#pragma once

// Cutscene timelines: a director that plays tracks of clips along one clock, with the
// standard tracks (activation, animation, signals) and room for the game's own tracks and
// clips (derive from `TimelineTrack` and `TimelineClip`).

#include <functional>
#include <string>

#include "platform/animation/signal_track.h"
#include "platform/animation/ticked_components.h"
#include "platform/animation/timeline_director.h"
#include "platform/animation/timeline_track.h"
#include "platform/frame.h"
#include "platform/objects.h"

namespace platform {

class Animator;

/// What an activation track leaves its object as when the director stops.
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

/// Keeps its object active during its clips and inactive between them while the timeline is
/// evaluated.
class ActivationTrack : public TimelineTrack {
public:
    explicit ActivationTrack(GameObject& object, std::string name = "Activation");

    /// A stretch during which the object is active.
    TimelineClip& AddActiveClip(double start, double duration);

    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;

    void OnGraphStart(TimelineDirector& director) override;
    void ProcessFrame(TimelineDirector& director, const TimelineFrame& frame) override;
    void OnGraphStop(TimelineDirector& director) override;

private:
    Handle<GameObject> object_;
    bool activeAtStart_ = false;
};

/// Plays an animator's state when the playhead enters it.
class AnimatorStateClip : public TimelineClip {
public:
    AnimatorStateClip(Handle<Animator> animator, std::string state, int layer = 0);
    void OnClipEnter(TimelineDirector& director) override;

private:
    Handle<Animator> animator_;
    std::string state_;
    int layer_;
};

/// Calls `sample` with the seconds into the clip on every evaluation inside it (a curve that
/// moves, fades or scales something).
class CurveClip : public TimelineClip {
public:
    explicit CurveClip(std::function<void(double localTime)> sample) : sample_(std::move(sample)) {}
    void Process(TimelineDirector& director, double localTime) override;

private:
    std::function<void(double)> sample_;
};

/// Animation on a timeline: animator states played at set times, and curves.
class AnimationTrack : public TimelineTrack {
public:
    explicit AnimationTrack(Animator* animator, std::string name = "Animation");

    AnimatorStateClip& AddStateClip(double start, double duration, std::string state,
                                    int layer = 0);
    CurveClip& AddCurveClip(double start, double duration,
                            std::function<void(double localTime)> sample);

private:
    Handle<Animator> animator_;
};

enum class DirectorUpdateMode {
    GameTime,          ///< stops while the time scale is 0
    UnscaledGameTime,  ///< keeps playing while the game is paused
};

/// A timeline director on a scene object, advanced by the frame's animation stage
/// (`DirectorStage`) while active and enabled. Tracks are built in code by the scene.
class PlayableDirector : public Component, public TimelineDirector {
public:
    PlayableDirector() = default;
    ~PlayableDirector() override;

    /// Plays as soon as the component is first enabled. Default false: most cutscenes are
    /// started by the game when it is ready for them.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    DirectorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }

    /// One advance with the frame's times; called by `Directors::Update`.
    void Tick(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playOnAwake_ = false;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
};

/// Every enabled director: `Directors::Update(dt, unscaledDt)` advances each on an active
/// object once, by game or unscaled time as its update mode says; `Directors::count()`.
using Directors = animation_detail::TickedComponents<PlayableDirector>;

/// The frame's timeline stage: joins `FrameSlot::Animation` while it exists; create it after the
/// animator stage.
using DirectorStage = animation_detail::TickStage<PlayableDirector>;

}  // namespace platform
