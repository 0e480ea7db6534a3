#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class TimelineDirector;

/// One evaluation of a timeline, as tracks see it.
struct TimelineFrame {
    /// Director time before this step (equal to `time` for a manual evaluation).
    double previousTime = 0.0;
    /// Director time being shown.
    double time = 0.0;
    /// The timeline's duration.
    double duration = 0.0;
    /// True when playback advanced the time; false for `Evaluate` and paused frames.
    bool playing = false;
    /// True on the first step after `Play` from a stop: moments at `previousTime` count.
    bool first = false;
    /// True when a looping timeline wrapped from its end to its start during this step.
    bool wrapped = false;
};

/// A stretch of a track from `start` for `duration` seconds. Derive to make a clip that does
/// something; the hooks receive the director so that a clip may read or set its time.
class TimelineClip {
public:
    TimelineClip() = default;
    virtual ~TimelineClip() = default;
    TimelineClip(const TimelineClip&) = delete;
    TimelineClip& operator=(const TimelineClip&) = delete;

    double start = 0.0;
    double duration = 1.0;
    /// A label for authoring and logs.
    std::string displayName;

    double end() const { return start + duration; }
    /// True while the playhead is inside the clip (between its enter and exit).
    bool isActive() const { return active_; }

    /// The playhead entered the clip.
    virtual void OnClipEnter(TimelineDirector& director) { (void)director; }
    /// Every evaluation while inside, with the seconds since the clip's start.
    virtual void Process(TimelineDirector& director, double localTime) {
        (void)director, (void)localTime;
    }
    /// The playhead left the clip, or the director stopped.
    virtual void OnClipExit(TimelineDirector& director) { (void)director; }

private:
    friend class TimelineTrack;
    bool active_ = false;
};

/// A row of clips. The default `ProcessFrame` exits the clips the playhead left, then enters
/// and processes the ones it is in, in track order; a clip that playback skipped over within
/// one step is entered, processed at its end and exited, so its effect is not lost. Custom
/// tracks override the hooks (calling the base to keep the clip handling).
class TimelineTrack {
public:
    explicit TimelineTrack(std::string name = {}) : name_(std::move(name)) {}
    virtual ~TimelineTrack() = default;
    TimelineTrack(const TimelineTrack&) = delete;
    TimelineTrack& operator=(const TimelineTrack&) = delete;

    const std::string& name() const { return name_; }
    /// A muted track is not evaluated.
    bool muted() const { return muted_; }
    void SetMuted(bool muted) { muted_ = muted; }

    /// Adds a clip constructed from `args` at `start` for `duration` seconds.
    template <class C, class... Args>
    C& AddClip(double start, double duration, Args&&... args) {
        auto clip = std::make_unique<C>(std::forward<Args>(args)...);
        clip->start = start;
        clip->duration = duration < 0.0 ? 0.0 : duration;
        C& ref = *clip;
        clips_.push_back(std::move(clip));
        return ref;
    }
    std::span<const std::unique_ptr<TimelineClip>> clips() const { return clips_; }

    /// Where the track's last clip ends.
    virtual double end() const;
    /// When the director builds its graph (first `Play` or `Evaluate` after a stop).
    virtual void OnGraphStart(TimelineDirector& director) { (void)director; }
    virtual void ProcessFrame(TimelineDirector& director, const TimelineFrame& frame);
    /// When the director stops: exits every active clip.
    virtual void OnGraphStop(TimelineDirector& director);

protected:
    std::vector<std::unique_ptr<TimelineClip>> clips_;

private:
    std::string name_;
    bool muted_ = false;
};

}  // namespace platform
