/*
 * Plays a short timeline through a director and checks where the playhead lands after jump, marker
 * and pause clips. SetUp puts a Flag component on a game object and adds one track; a playback
 * test then sets a duration, plays and advances by hand. A jump clip asks the Flag whether its
 * condition holds, and the playhead moves to a marker or a time, or runs on. Flag counts those
 * questions and logs collects the warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/timeline.h"
#include "world/time_machine_track.h"
#include "world/timeline_conditional.h"
#include "world/timeline_extensions.h"

namespace world {
namespace {

// A condition whose flag a test sets, counting the questions.
class Flag final : public TimelineConditional {
public:
    void Set(bool met) { SetTimelineConditionMet(met); }
    bool IsConditionMet(TimeMachineCondition condition) override {
        // Counted before the base class answers, so tests see the real answer and how often it was
        // asked for.
        ++questions;
        return TimelineConditional::IsConditionMet(condition);
    }
    int questions = 0;
};

class TimeMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        flag = &platform::GameObject::Create("Chest").AddComponent<Flag>();
        track = &director.AddTrack<TimeMachineTrack>();
    }
    platform::Handle<platform::Component> detector() const {
        return platform::Handle<platform::Component>(flag);
    }

    // As the first member it is in place when SetUp creates the game object, and it outlives the
    // director and its track.
    platform::ScopedRuntime runtime;
    platform::TimelineDirector director;
    TimeMachineTrack* track = nullptr;
    Flag* flag = nullptr;
    platform::LogCapture logs;
};

TEST_F(TimeMachineTest, NotMetLoopsBackToTheMarkerUntilTheFlagIsSet) {
    track->AddMarker(1.0, 0.1, "chest");
    track->AddJumpToMarker(2.0, 0.1, "chest", TimeMachineCondition::ConditionalNotMet, detector());
    director.SetDuration(3.0);
    director.Play();
    // Twenty-one steps would reach 2.1 without a jump, so a time under 2.0 proves the return to
    // the marker at 1.0.
    for (int i = 0; i < 21; ++i) {
        director.Advance(0.1);
    }
    EXPECT_LT(director.time(), 2.0) << "looped back while not met";
    EXPECT_GE(flag->questions, 1);
    flag->Set(true);
    // From about 1.0 or 1.1, twelve more steps end past 2.1 only if the clip at 2.0 lets the
    // playhead through.
    for (int i = 0; i < 12; ++i) {
        director.Advance(0.1);
    }
    EXPECT_GT(director.time(), 2.1);
}

TEST_F(TimeMachineTest, TheFirstOfTwoMarkersWithOneLabelWins) {
    track->AddMarker(0.5, 0.1, "loop");
    track->AddMarker(1.5, 0.1, "loop");
    track->AddJumpToMarker(2.0, 0.1, "loop", TimeMachineCondition::Always, detector());
    director.SetDuration(3.0);
    director.Play();
    // One step passes both markers and lands inside the jump clip; the 0.05 beyond its start is
    // dropped, not added to the target.
    director.Advance(2.05);
    EXPECT_DOUBLE_EQ(director.time(), 0.5);
    EXPECT_DOUBLE_EQ(track->markerClips().at("loop"), 0.5);
}

TEST_F(TimeMachineTest, ALongStepOverAShortJumpClipStillJumps) {
    track->AddJumpToTime(1.0, 0.05, 0.2, TimeMachineCondition::ConditionalNotMet, detector());
    director.SetDuration(3.0);
    director.Play();
    director.Advance(0.9);
    director.Advance(0.3);  // from 0.9 to 1.2: the clip [1.0, 1.05] lies wholly inside the step
    EXPECT_DOUBLE_EQ(director.time(), 0.2);
    EXPECT_EQ(flag->questions, 1);
}

TEST_F(TimeMachineTest, ConditionsAnswerByKind) {
    struct Case {
        TimeMachineCondition condition;
        bool flag;
        bool jumps;
    };
    // Always and Never ignore the flag, hence the opposite flag in their rows. The value 9 matches
    // no listed kind and means no jump.
    const Case cases[] = {
        {TimeMachineCondition::Always, false, true},
        {TimeMachineCondition::Never, true, false},
        {TimeMachineCondition::ConditionalMet, true, true},
        {TimeMachineCondition::ConditionalMet, false, false},
        {TimeMachineCondition::ConditionalNotMet, false, true},
        {TimeMachineCondition::ConditionalNotMet, true, false},
        {static_cast<TimeMachineCondition>(9), true, false},
    };
    for (const Case& c : cases) {
        flag->Set(c.flag);
        EXPECT_EQ(flag->IsConditionMet(c.condition), c.jumps)
            << static_cast<int>(c.condition) << " " << c.flag;
    }
}

TEST_F(TimeMachineTest, AMissingMarkerOrConditionObjectLogsOnceAndDoesNotJump) {
    track->AddJumpToMarker(1.0, 0.5, "nowhere", TimeMachineCondition::Always, detector());
    track->AddJumpToTime(2.0, 0.5, 0.0, TimeMachineCondition::Always, nullptr);
    director.SetDuration(3.0);
    director.Play();
    // The playhead spends several frames inside each clip, yet each problem is logged once. Both
    // are found before the condition is asked, so questions stays 0.
    for (int i = 0; i < 25; ++i) {
        director.Advance(0.1);
    }
    EXPECT_GT(director.time(), 2.4);
    ASSERT_EQ(logs.Entries().size(), 2u);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "\"nowhere\" was never recorded"));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "no condition object"));
    EXPECT_EQ(flag->questions, 0);
}

TEST_F(TimeMachineTest, PauseClipsDoNothingAndDisplayNamesLabelTheClips) {
    TimeMachineClip& pause = track->AddPause(0.5, 0.5);
    TimeMachineClip& marker = track->AddMarker(0.0, 0.1, "start");
    director.SetDuration(2.0);
    director.Play();
    // Lands inside the pause clip, which runs from 0.5 to 1.0 and does not hold the playhead.
    director.Advance(0.7);
    EXPECT_DOUBLE_EQ(director.time(), 0.7);
    EXPECT_EQ(pause.displayName, "||");
    EXPECT_EQ(marker.displayName, "\u25cf start");
}

TEST_F(TimeMachineTest, ResetStopsRewindsAndPauseHoldsThePlayhead) {
    director.SetDuration(2.0);
    track->AddMarker(0.0, 0.1, "start");
    director.Play();
    director.Advance(0.5);
    TimelineExtensions::PauseTimeline(director);
    // Has no effect while paused; after resuming, the next step goes on from 0.5 without catching
    // up.
    director.Advance(0.5);
    EXPECT_DOUBLE_EQ(director.time(), 0.5);
    TimelineExtensions::ResumeTimeline(director);
    director.Advance(0.5);
    EXPECT_DOUBLE_EQ(director.time(), 1.0);
    TimelineExtensions::ResetTimeline(director);
    EXPECT_FALSE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 0.0);
}

}  // namespace
}  // namespace world
