/*
 * Drives coroutines owned by a component through hand-stepped frames and checks the frame in which
 * each step runs. StartRoutine runs a body at once up to its first unfinished wait; after that,
 * FrameLoop::Frame advances the clocks and resumes what is due. Runner's routines log each step
 * with the frame count, so a test starts them, steps frames, changes the time scale, a flag or the
 * owner's state in between, and compares the log. Frame 0 is the time before the first Frame call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/time.h"

namespace {

using platform::FrameLoop;
using platform::GameObject;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::Time;
using platform::WaitForSeconds;
using platform::WaitForSecondsRealtime;
using platform::WaitFrames;
using platform::WaitUntil;

// The timed waits end between two steps, such as 0.25 between 0.2 and 0.3, so float rounding
// cannot shift the frame they finish in.
constexpr float kFrame = 0.1f;

class Routines : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and the "@0" entries rely on the frame count
    // starting at 0 again.
    platform::ScopedRuntime runtime_;
};

// Routines write "<name>@<frame>" into `log` at each step.
class Runner : public platform::Component {
public:
    std::vector<std::string> log;

    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    Routine GameWait(float seconds) {
        Mark("game-start");
        co_await WaitForSeconds{seconds};
        Mark("game-done");
    }
    Routine RealWait(float seconds) {
        Mark("real-start");
        co_await WaitForSecondsRealtime{seconds};
        Mark("real-done");
    }
    Routine Frames(int frames) {
        co_await WaitFrames{frames};
        Mark("frames-done");
    }
    Routine Inner() {
        Mark("inner-start");
        co_await NextFrame{};
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-start");
        co_await Inner();
        Mark("outer-mid");
        co_await Inner();
        Mark("outer-end");
    }
    // The flag is read through the pointer at each check, so it has to outlive the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Mark("until-done");
    }
    // Never ends by itself. It ticks once on start and once per frame, so n frames leave n + 1
    // entries.
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    // Depth(n) holds n + 1 routines open at once, and only the innermost one waits for a frame.
    Routine Depth(int levels) {
        if (levels > 0) {
            co_await Depth(levels - 1);
        } else {
            co_await NextFrame{};
            Mark("bottom");
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("broken");
    }
    Routine CallsThrower() {
        co_await Throws();
        Mark("after-throw");
    }
    // The stop comes while the routine is inside its own first run; the body still goes on to the
    // next co_await and is not resumed from there.
    Routine StopsItself() {
        Mark("self-start");
        StopAllRoutines();
        co_await NextFrame{};
        Mark("self-after");
    }
};

bool Contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_F(Routines, GameTimeWaitsStopWhilePausedAndRealTimeWaitsGoOn) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    runner.StartRoutine(runner.GameWait(0.25f));
    runner.StartRoutine(runner.RealWait(0.25f));
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        FrameLoop::Frame(kFrame);
    }
    EXPECT_TRUE(Contains(runner.log, "real-done@3")) << "0.3 s of frame time passed at frame 3";
    EXPECT_FALSE(Contains(runner.log, "game-done@3"));
    // The three entries are game-start, real-start and real-done; the game wait gained nothing in
    // five frames at scale 0.
    EXPECT_EQ(runner.log.size(), 3u);

    Time::SetTimeScale(1.0f);
    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);
    EXPECT_FALSE(Contains(runner.log, "game-done@7"));
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(Contains(runner.log, "game-done@8")) << "0.3 s of game time at frame 8";
}

TEST_F(Routines, ScaledTimeRunsWaitsFaster) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    Time::SetTimeScale(2.0f);
    runner.StartRoutine(runner.GameWait(0.35f));
    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);
    // Each frame adds 0.1 * 2 = 0.2 s of game time, so the 0.35 s wait is over at 0.4 s in frame
    // 2.
    EXPECT_TRUE(Contains(runner.log, "game-done@2"));
}

TEST_F(Routines, NestedRoutinesResumeTheirCaller) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    runner.StartRoutine(runner.Outer());
    for (int i = 0; i < 3; ++i) {
        FrameLoop::Frame(kFrame);
    }
    // Awaiting a routine costs no frame of its own: in frame 1 the first Inner ends, Outer goes on
    // and the second Inner starts. Only the two NextFrame waits take time, so the third frame adds
    // nothing.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@1",
                                                    "outer-mid@1", "inner-start@1", "inner-end@2",
                                                    "outer-end@2"}));
}

TEST_F(Routines, DeepNestingRunsWithoutGrowingTheStack) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    const RoutineHandle handle = runner.StartRoutine(runner.Depth(20000));
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"bottom@1"}));
    // All 20001 routines finish within the one frame that wakes the innermost.
    EXPECT_FALSE(runner.IsRoutineRunning(handle));
}

TEST_F(Routines, AThrowingRoutineIsStoppedWithItsCallers) {
    platform::LogCapture log;
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    const RoutineHandle handle = runner.StartRoutine(runner.CallsThrower());
    FrameLoop::Frame(kFrame);
    // The extra frame gives the caller another chance to resume, which would show as
    // "after-throw".
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(runner.log.empty());
    EXPECT_FALSE(runner.IsRoutineRunning(handle));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "threw"));
}

TEST_F(Routines, FrameCountsAndConditions) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    bool flag = false;
    runner.StartRoutine(runner.Frames(3));
    runner.StartRoutine(runner.Until(&flag));
    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);
    // Set after frame 2, so the condition is first seen true in frame 3, where the three-frame
    // wait ends too.
    flag = true;
    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"frames-done@3", "until-done@3"}));

    runner.log.clear();
    runner.StartRoutine(runner.Until(&flag));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until-done@4"})) << "already true: no wait";
}

TEST_F(Routines, StoppingByHandleAndAll) {
    Runner& runner = GameObject::Create("r").AddComponent<Runner>();
    const RoutineHandle first = runner.StartRoutine(runner.Forever());
    runner.StartRoutine(runner.Forever());
    EXPECT_TRUE(runner.IsRoutineRunning(first));
    FrameLoop::Frame(kFrame);
    runner.StopRoutine(first);
    EXPECT_FALSE(runner.IsRoutineRunning(first));
    FrameLoop::Frame(kFrame);
    // Two ticks at the start, two in frame 1 and one in frame 2, since the first routine was
    // stopped in between.
    EXPECT_EQ(runner.log.size(), 5u);
    runner.StopAllRoutines();
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(runner.log.size(), 5u);

    runner.log.clear();
    runner.StartRoutine(runner.StopsItself());
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"self-start@3"}));
}

TEST_F(Routines, OwnerDestroyedOrDeactivatedStopsRoutines) {
    GameObject& doomed = GameObject::Create("doomed");
    Runner& dying = doomed.AddComponent<Runner>();
    dying.StartRoutine(dying.Outer());
    GameObject& sleeper = GameObject::Create("sleeper");
    Runner& sleeping = sleeper.AddComponent<Runner>();
    sleeping.StartRoutine(sleeping.Forever());
    GameObject& disabled = GameObject::Create("disabled");
    Runner& paused = disabled.AddComponent<Runner>();
    paused.StartRoutine(paused.Forever());

    platform::Destroy(doomed);
    sleeper.SetActive(false);
    paused.SetEnabled(false);
    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);

    // Only tick@0 is here, while paused below has tick@0, tick@1 and tick@2.
    EXPECT_EQ(sleeping.log.size(), 1u);
    EXPECT_EQ(paused.log.size(), 3u) << "disabling only the component keeps its routines";
    sleeper.SetActive(true);
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(sleeping.log.size(), 1u) << "a stopped routine does not come back";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    platform::LogCapture log;
    GameObject& object = GameObject::Create("off");
    Runner& runner = object.AddComponent<Runner>();
    object.SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    // Forever() has already created the coroutine by now, so the empty log also shows that a body
    // does not run before StartRoutine accepts it.
    EXPECT_TRUE(runner.log.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Cannot start a routine"));
}

}  // namespace
