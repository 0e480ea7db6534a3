/*
 * Pins down how a timeline director moves its playhead and what clips, signals and listeners see
 * as it does. Most tests drive a bare director with fixed steps through Advance, or place it with
 * SetTime and Evaluate, and compare a log of hook calls with the expected order. Several change
 * the director from inside its own callbacks: they rewind it, stop it, or add tracks and signals.
 * The last two run director components through the frame loop instead, where object activation,
 * animator states and the time scale come into play.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/timeline.h"

namespace platform {
namespace {

// Records every hook of a clip.
class ProbeClip : public TimelineClip {
public:
    // The clip keeps a reference, so the log must outlive it. The name is set after AddClip
    // returns, which is early enough because the hooks read it only when they run.
    explicit ProbeClip(std::vector<std::string>& log) : log_(log) {}
    void OnClipEnter(TimelineDirector&) override { log_.push_back("enter " + displayName); }
    void Process(TimelineDirector&, double t) override {
        // Clip-local time is logged in hundredths. Adding 0.5 before the cast rounds to the
        // nearest one, so a sum such as 0.0999999 still reads as 10.
        log_.push_back(displayName + "@" + std::to_string(static_cast<int>(t * 100 + 0.5)));
    }
    void OnClipExit(TimelineDirector&) override { log_.push_back("exit " + displayName); }

private:
    std::vector<std::string>& log_;
};

void Play(TimelineDirector& director, double dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        director.Advance(dt);
    }
}

TEST(TimelineTest, EvaluateAtASetTimeShowsThatMoment) {
    TimelineDirector director;
    std::vector<double> samples;
    auto& track = director.AddTrack<TimelineTrack>("curves");
    // Start 1.0 plus length 2.0 gives the director its duration of 3.0, with no call to
    // SetDuration. The callback receives time measured from the start of the clip, so 2.5 on the
    // director is 1.5 here.
    track.AddClip<CurveClip>(1.0, 2.0, [&](double t) { samples.push_back(t); });
    EXPECT_DOUBLE_EQ(director.duration(), 3.0);
    director.SetTime(2.5);
    director.Evaluate();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_DOUBLE_EQ(samples[0], 1.5);
    // This moment lies before the clip starts, so no sample is added.
    director.SetTime(0.5);
    director.Evaluate();
    EXPECT_EQ(samples.size(), 1u);
    EXPECT_EQ(director.state(), DirectorState::Stopped);
}

TEST(TimelineTest, ClipsEnterProcessAndExitInOrder) {
    std::vector<std::string> log;
    TimelineDirector director;
    auto& track = director.AddTrack<TimelineTrack>();
    track.AddClip<ProbeClip>(0.0, 0.2, log).displayName = "a";
    track.AddClip<ProbeClip>(0.2, 0.2, log).displayName = "b";
    director.Play();
    // The playhead visits 0.1, 0.2 and 0.3. At 0.2 clip a ends and b begins: the end of a clip
    // does not belong to it, so a is exited without another Process, and before b is entered.
    Play(director, 0.1, 3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter a", "a@10", "exit a", "enter b", "b@0", "b@10"}));
}

TEST(TimelineTest, AClipSkippedByALongFrameStillRuns) {
    std::vector<std::string> log;
    TimelineDirector director;
    auto& track = director.AddTrack<TimelineTrack>();
    track.AddClip<ProbeClip>(0.2, 0.1, log).displayName = "flash";
    // Ends at 1.0 and so keeps the timeline longer than the 0.5 step; the step skips only the
    // flash clip.
    track.AddClip<ProbeClip>(0.9, 0.1, log).displayName = "tail";
    director.Play();
    // The step jumps from 0 to 0.5, over the whole clip at 0.2 to 0.3. It is still entered,
    // processed once at its own end (0.1, logged as 10) and exited.
    director.Advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"enter flash", "flash@10", "exit flash"}));
}

TEST(TimelineTest, SignalFiresOncePerPassAndNeverOnEvaluate) {
    TimelineDirector director;
    int fired = 0;
    int atStart = 0;
    auto& signals = director.AddTrack<SignalTrack>();
    signals.AddSignal(0.5, [&] { ++fired; });
    signals.AddSignal(0.0, [&] { ++atStart; });
    // Does nothing when it fires, but as the last signal it makes the timeline one second long.
    signals.AddSignal(1.0, [] {});
    director.SetWrapMode(DirectorWrapMode::Hold);
    director.Play();
    // Three seconds of steps on a one-second timeline: holding at the end must not fire the
    // signals again.
    Play(director, 0.1, 30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(atStart, 1);
    // The playhead is put exactly on the signal, and Evaluate still does not fire it.
    director.SetTime(0.5);
    director.Evaluate();
    EXPECT_EQ(fired, 1);

    director.Stop();
    director.SetWrapMode(DirectorWrapMode::Loop);
    fired = 0;
    director.Play();
    Play(director, 0.25, 12);  // three passes of one second
    EXPECT_EQ(fired, 3);
}

TEST(TimelineTest, StoppedNotificationAtTheEndAndOnStop) {
    TimelineDirector director;
    director.SetDuration(1.0);
    int stops = 0;
    director.stopped().Add([&](TimelineDirector& d) {
        ++stops;
        EXPECT_EQ(&d, &director);
    });
    director.Play();
    // Three steps reach 0.9, just short of the end. The fourth would reach 1.2, so the director
    // stops, notifies once and returns to time 0.
    Play(director, 0.3, 3);
    EXPECT_EQ(stops, 0);
    director.Advance(0.3);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director.state(), DirectorState::Stopped);
    EXPECT_EQ(director.time(), 0.0);
    director.Stop();  // already stopped: no second notification
    EXPECT_EQ(stops, 1);
    director.Play();
    director.Pause();
    // Stopping from the paused state counts as a real stop and notifies.
    director.Stop();
    EXPECT_EQ(stops, 2);
}

TEST(TimelineTest, HoldStaysOnTheLastMomentAndSpeedZeroHoldsThePlayhead) {
    std::vector<std::string> log;
    TimelineDirector director;
    director.AddTrack<TimelineTrack>().AddClip<ProbeClip>(0.0, 1.0, log).displayName = "c";
    director.SetWrapMode(DirectorWrapMode::Hold);
    director.Play();
    // The steps add up to 1.6, but the playhead is held at 1.0. The clip ending there stays active
    // and is processed at its full length, while the director still counts as playing.
    Play(director, 0.4, 4);
    EXPECT_DOUBLE_EQ(director.time(), 1.0);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_EQ(log.back(), "c@100");
    // Reset: stop, back to 0, show the first moment.
    director.Stop();
    director.SetTime(0.0);
    director.Evaluate();
    EXPECT_EQ(log.back(), "c@0");
    director.Play();
    director.Advance(0.2);
    director.SetSpeed(0.0);
    log.clear();
    // At speed zero the playhead rests at 0.2, yet each Advance still evaluates, so the clip is
    // processed every time with the same local time.
    Play(director, 0.2, 3);
    EXPECT_DOUBLE_EQ(director.time(), 0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"c@20", "c@20", "c@20"}));
    director.SetSpeed(1.0);
    director.Advance(0.2);
    EXPECT_DOUBLE_EQ(director.time(), 0.4);
}

// A custom track: a clip that sends the playhead back to a marker until a condition holds.
struct Loopback : TimelineClip {
    double target = 0.0;
    // Called on every entry without a check, so it must be set before the clip is reached; calling
    // an empty std::function throws.
    std::function<bool()> release;
    int asked = 0;
    void OnClipEnter(TimelineDirector& director) override {
        ++asked;
        if (!release()) {
            // Moves the playhead during an evaluation. Going back before the clip means that it is
            // entered, and release asked, again on the next pass.
            director.SetTime(target);
        }
    }
};

TEST(TimelineTest, CustomClipLoopsASectionUntilReleased) {
    TimelineDirector director;
    bool open = false;
    int ends = 0;
    auto& track = director.AddTrack<TimelineTrack>("control");
    auto& jump = track.AddClip<Loopback>(1.0, 0.1);
    jump.target = 0.5;
    jump.release = [&] { return open; };
    director.SetDuration(1.5);
    director.stopped().Add([&](TimelineDirector&) { ++ends; });
    director.Play();
    // The jump at 1.0 is first reached after about ten steps, and each return from 0.5 takes about
    // five or six more. Forty steps therefore leave room for the four entries expected below, and
    // the end at 1.5 is never reached.
    Play(director, 0.1, 40);
    EXPECT_GE(jump.asked, 4);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(director.isPlaying());
    open = true;
    // Two seconds of steps are enough to get from anywhere in the section to the end at 1.5.
    Play(director, 0.1, 20);
    EXPECT_EQ(ends, 1);
}

TEST(TimelineTest, StopFromInsideACallbackWaitsForTheEvaluationToFinish) {
    std::vector<std::string> log;
    TimelineDirector director;
    director.AddTrack<TimelineTrack>().AddClip<ProbeClip>(0.0, 1.0, log).displayName = "c";
    auto& signals = director.AddTrack<SignalTrack>();
    // Tracks are evaluated in the order they were added, so this stop falls between the clips c
    // and late.
    signals.AddSignal(0.1, [&] { director.Stop(); });
    director.AddTrack<TimelineTrack>().AddClip<ProbeClip>(0.0, 1.0, log).displayName = "late";
    int stops = 0;
    director.stopped().Add([&](TimelineDirector&) { ++stops; });
    director.Play();
    director.Advance(0.2);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director.state(), DirectorState::Stopped);
    // Tracks after the stopping one are not evaluated; active clips are exited.
    EXPECT_EQ(log, (std::vector<std::string>{"enter c", "c@20", "exit c"}));
}

// Adds a track to its own director the first time it runs (a cutscene that grows as it plays).
class GrowingClip : public TimelineClip {
public:
    explicit GrowingClip(std::vector<std::string>& log) : log_(log) {}
    void Process(TimelineDirector& director, double) override {
        if (!added_) {
            // Process runs on each evaluation while the clip is active; the flag keeps the tracks
            // from being added again.
            added_ = true;
            // Enough tracks that the director's list has to move.
            for (int i = 0; i < 16; ++i) {
                director.AddTrack<TimelineTrack>().AddClip<ProbeClip>(0.0, 1.0, log_).displayName =
                    "added" + std::to_string(i);
            }
        }
    }

private:
    std::vector<std::string>& log_;
    bool added_ = false;
};

TEST(TimelineTest, ATrackAddedByAClipJoinsTheNextEvaluation) {
    std::vector<std::string> log;
    TimelineDirector director;
    director.AddTrack<TimelineTrack>().AddClip<GrowingClip>(0.0, 1.0, log);
    director.AddTrack<TimelineTrack>().AddClip<ProbeClip>(0.0, 1.0, log).displayName = "old";
    director.Play();
    director.Advance(0.1);
    // The new tracks are absent from the evaluation that added them, while the older second track
    // still gets its turn after the list has grown.
    EXPECT_EQ(log, (std::vector<std::string>{"enter old", "old@10"}));
    log.clear();
    director.Advance(0.1);
    // Two original tracks plus sixteen added ones.
    EXPECT_EQ(director.tracks().size(), 18u);
    // "old" plays on; each added track enters and plays its clip.
    EXPECT_EQ(log.size(), 1u + 2u * 16u);
    director.Stop();
}

TEST(TimelineTest, ASignalMayAddSignalsToItsOwnTrack) {
    TimelineDirector director;
    auto& signals = director.AddTrack<SignalTrack>();
    std::vector<std::string> log;
    signals.AddSignal(0.1, [&] {
        log.push_back("first");
        // Enough of them that the track's list has to move.
        for (int i = 0; i < 16; ++i) {
            // The playhead is already going to 0.2 in this step, so a signal at 0.05 lies behind
            // it and does not fire in this pass.
            signals.AddSignal(0.05, [&] { log.push_back("behind"); });
        }
        signals.AddSignal(0.25, [&] { log.push_back("ahead"); });
    });
    // Without a set duration the length would come from the last signal, at 0.1, and the first
    // step of 0.2 would run past the end.
    director.SetDuration(1.0);
    director.Play();
    director.Advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Covers 0.2 to 0.3, which contains the signal at 0.25 added by the first one.
    director.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "ahead"}));
}

class DirectorComponentTest : public ::testing::Test {
protected:
    // Declared before the stages, so it is built first and destroyed last.
    ScopedRuntime runtime_;
    AnimationFrameStages stages_;
};

TEST_F(DirectorComponentTest, TracksDriveObjectsAndAnimatorsThroughTheFrameLoop) {
    GameObject& light = GameObject::Create("light");
    light.SetActive(false);
    GameObject& troll = GameObject::Create("troll");
    auto& animator = troll.AddComponent<Animator>(
        AnimatorController::Create({.layers = {{.states = {{.name = "Idle"}, {.name = "Roar"}}}}}));
    GameObject& cutscene = GameObject::Create("cutscene");
    auto& director = cutscene.AddComponent<PlayableDirector>();
    auto& activation = director.AddTrack<ActivationTrack>(light);
    // The object is active from 0.2 to 0.4 and was inactive before, which is also what Revert
    // leaves it as after playback.
    activation.AddActiveClip(0.2, 0.2);
    activation.postPlayback = ActivationPostPlayback::Revert;
    // Runs from 0.3 to 0.8, the latest clip end and so the end of the timeline. The controller has
    // no transitions, so only this clip can bring the animator to Roar.
    director.AddTrack<AnimationTrack>(&animator).AddStateClip(0.3, 0.5, "Roar");
    bool done = false;
    director.stopped().Add([&](TimelineDirector&) { done = true; });
    director.Play();

    FrameLoop::Frame(0.1f);
    EXPECT_FALSE(light.activeSelf());
    FrameLoop::Frame(0.15f);  // 0.25
    EXPECT_TRUE(light.activeSelf());
    FrameLoop::Frame(0.1f);  // 0.35
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Roar");
    FrameLoop::Frame(0.1f);  // 0.45
    EXPECT_FALSE(light.activeSelf());
    // Five more frames go from 0.45 to 0.95, past the end at 0.8, so the stopped callback has run.
    for (int i = 0; i < 5; ++i) {
        FrameLoop::Frame(0.1f);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(light.activeSelf());
}

TEST_F(DirectorComponentTest, GameTimeDirectorWaitsAtTimeScaleZeroUnscaledOneDoesNot) {
    GameObject& a = GameObject::Create("a");
    auto& game = a.AddComponent<PlayableDirector>();
    GameObject& b = GameObject::Create("b");
    auto& menu = b.AddComponent<PlayableDirector>();
    menu.SetUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    game.SetDuration(5.0);
    menu.SetDuration(5.0);
    game.Play();
    menu.Play();
    Time::SetTimeScale(0.0f);
    FrameLoop::Frame(0.1f);
    FrameLoop::Frame(0.1f);
    Time::SetTimeScale(1.0f);
    EXPECT_DOUBLE_EQ(game.time(), 0.0);
    // Two frames of 0.1 s counted in full. The step is a float, and 0.1f is not exactly 0.1, hence
    // the tolerance.
    EXPECT_NEAR(menu.time(), 0.2, 1e-6);
}

}  // namespace
}  // namespace platform
