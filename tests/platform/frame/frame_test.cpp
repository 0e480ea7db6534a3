/*
 * Drives the frame loop by hand and checks the order in which stages, components and routines run,
 * how the clock and the fixed steps follow the frame times, and how stages join and leave. Stages
 * and components append to one shared list, which the tests compare with the expected sequence. A
 * FunctionStage joins its slot when it is built and leaves it when destroyed. A runtime reset
 * empties the slots as well, after which surviving stages have to be added again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/time.h"

namespace {

using platform::FrameLoop;
using platform::FrameSlot;
using platform::FunctionStage;
using platform::GameObject;
using platform::Time;

// Lives as long as the program, so SetUp clears it; otherwise entries of one test would show up in
// the next.
std::vector<std::string> g_order;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
    // Part of the fixture, so it is ready before the test body and outlives the stages declared in
    // it, which can still leave the loop when they are destroyed.
    platform::ScopedRuntime runtime_;
};

class Recorder : public platform::Component {
public:
    void Start() override { g_order.push_back("Start"); }
    void Update() override {
        g_order.push_back("Update");
        // Update runs every frame, but only one routine may be started, or each frame would add
        // another "Routine" entry.
        if (!started_) {
            started_ = true;
            StartRoutine(Loop());
        }
    }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    void OnDestroy() override { g_order.push_back("Destroy"); }

private:
    // Waits before it records, so the frame that starts it leaves no entry. The loop never ends by
    // itself; it stops with its object.
    platform::Routine Loop() {
        for (;;) {
            co_await platform::NextFrame{};
            g_order.push_back("Routine");
        }
    }
    bool started_ = false;
};

TEST_F(FrameTest, StagesRunInTheFixedOrder) {
    struct Named {
        FrameSlot slot;
        const char* name;
    };
    const Named slots[] = {
        {FrameSlot::Audio, "Audio"},     {FrameSlot::Render, "Render"},
        {FrameSlot::Cameras, "Cameras"}, {FrameSlot::Animation, "Animation"},
        {FrameSlot::Tweens, "Tweens"},   {FrameSlot::FixedStep, "FixedStep"},
        {FrameSlot::Input, "Input"},
    };
    // Added in reverse order on purpose: the slot, not the registration order, decides.
    std::vector<std::unique_ptr<FunctionStage>> stages;
    for (const Named& named : slots) {
        const std::string name = named.name;
        stages.push_back(
            std::make_unique<FunctionStage>(named.slot, [name] { g_order.push_back(name); }));
    }
    GameObject& object = GameObject::Create("recorder");
    object.AddComponent<Recorder>();

    FrameLoop::Frame(0.02f);  // frame 1: routine started in Update, first resumes in frame 2
    // Drops the entries of the first frame, "Start" among them, so the list below describes
    // exactly one later frame.
    g_order.clear();
    // Takes effect only at the end of the next frame: the object still gets its updates and its
    // routine, and "Destroy" comes after the Audio stage.
    platform::Destroy(object);
    FrameLoop::Frame(0.02f);

    EXPECT_EQ(g_order, (std::vector<std::string>{"Input", "FixedStep", "Update", "Routine",
                                                 "Tweens", "Animation", "LateUpdate", "Cameras",
                                                 "Render", "Audio", "Destroy"}));
}

TEST_F(FrameTest, StartRunsAfterInputAndBeforePhysics) {
    FunctionStage input(FrameSlot::Input, [] { g_order.push_back("Input"); });
    FunctionStage physics(FrameSlot::FixedStep, [] { g_order.push_back("FixedStep"); });
    GameObject::Create("recorder").AddComponent<Recorder>();
    FrameLoop::Frame(0.02f);
    // Fewer than four entries would make begin() + 4 below run past the end, so the test stops
    // here in that case.
    ASSERT_GE(g_order.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(g_order.begin(), g_order.begin() + 4)),
              (std::vector<std::string>{"Input", "Start", "FixedStep", "Update"}));
}

// Game time is collected and paid out in steps of 0.02 s. Sixty frames of 1/60 s add up to one
// second and so to 50 steps, while 0.04 s at half speed gives 0.02 s, one step a frame.
TEST_F(FrameTest, FixedStepsFollowGameTimeWithACap) {
    int steps = 0;
    float seenDelta = 0;
    FunctionStage physics(FrameSlot::FixedStep, [&] {
        ++steps;
        // During a fixed step deltaTime reports the step length and not the frame's, which is
        // compared with fixedDeltaTime after the cases.
        seenDelta = Time::deltaTime();
    });

    struct Case {
        float frameTime;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02f, 1.0f, 50, 50},                               // one step a frame at 50 fps
        {1.0f / 60.0f, 1.0f, 60, 50},                        // 60 fps: 50 steps a second
        {0.04f, 0.5f, 10, 10},                               // slow motion
        {0.02f, 0.0f, 30, 0},                                // paused
        {1.0f, 1.0f, 1, FrameLoop::kMaxFixedStepsPerFrame},  // a stall is capped
    };
    for (const Case& c : cases) {
        platform::ResetRuntime();
        // The reset has emptied the slots, so the stage has to join again, and the time scale is
        // set only after it.
        FrameLoop::AddStage(FrameSlot::FixedStep, physics);
        Time::SetTimeScale(c.timeScale);
        steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            FrameLoop::Frame(c.frameTime);
        }
        EXPECT_EQ(steps, c.expectedSteps) << c.frameTime << " x" << c.timeScale;
    }
    EXPECT_FLOAT_EQ(seenDelta, Time::fixedDeltaTime());

    // After the stall the backlog is gone: the next normal frame takes at most one step.
    steps = 0;
    FrameLoop::Frame(0.02f);
    EXPECT_LE(steps, 1);
}

TEST_F(FrameTest, ClockAdvancesScaledAndUnscaled) {
    Time::SetTimeScale(0.5f);
    FrameLoop::Frame(0.1f);
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    // Two frames of 0.1 s make 0.2 s of unscaled time and, at half speed, 0.1 s of game time with
    // a delta of 0.05 s.
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);

    struct Bad {
        float frameTime;
    };
    // A negative, undefined or infinite frame time adds nothing to the clock. Letting one NaN in
    // would spoil every later sum.
    for (const Bad bad : {Bad{-1.0f}, Bad{std::numeric_limits<float>::quiet_NaN()},
                          Bad{std::numeric_limits<float>::infinity()}}) {
        FrameLoop::Frame(bad.frameTime);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    }
    // A negative scale is held at 0, so game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
    FrameLoop::Frame(10.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime()) << "long frames are capped";
}

TEST_F(FrameTest, AStageRunsWhileItExistsInTheOrderStagesJoined) {
    FunctionStage first(FrameSlot::Tweens, [] { g_order.push_back("first"); });
    auto second =
        std::make_unique<FunctionStage>(FrameSlot::Tweens, [] { g_order.push_back("second"); });
    // Returns a copy of what a single frame recorded, so each expectation below stands by itself.
    const auto frame = [] {
        g_order.clear();
        FrameLoop::Frame(0.02f);
        return g_order;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(frame(), (Order{"first", "second"}));
    FrameLoop::AddStage(FrameSlot::Tweens, first);
    EXPECT_EQ(frame(), (Order{"second", "first"})) << "AddStage moves a stage to the end";
    // Destroying the stage is enough to take it out of its slot; no call to RemoveStage is needed.
    second.reset();
    EXPECT_EQ(frame(), (Order{"first"}));
    platform::ResetRuntime();
    EXPECT_EQ(frame(), Order{}) << "a reset empties the slots";
    // The reset dropped the stage from the loop but not the object, so the same one can join
    // again.
    FrameLoop::AddStage(FrameSlot::Tweens, first);
    EXPECT_EQ(frame(), (Order{"first"}));
}

TEST_F(FrameTest, StagesCanLeaveAndReentryIsRefused) {
    platform::LogCapture log;
    int runs = 0;
    // Its slot comes after Tweens, so it is destroyed before its turn in the very frame that is
    // already running.
    auto doomed = std::make_unique<FunctionStage>(FrameSlot::Render, nullptr);
    FunctionStage once(FrameSlot::Tweens, [&] {
        ++runs;
        // The inner call logs an error and returns without running any stage. If it were carried
        // out, this stage would call itself without end.
        FrameLoop::Frame(0.02f);
        doomed.reset();  // a stage destroyed mid-frame leaves the loop
    });
    FrameLoop::Frame(0.02f);
    FrameLoop::RemoveStage(once);
    FrameLoop::Frame(0.02f);
    EXPECT_EQ(runs, 1);
    // Only the two outer frames count; the refused one leaves the frame number alone.
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "inside a frame"));
}

}  // namespace
