/*
 * Checks that a routine awaiting WaitFor::Frames resumes after exactly the requested number of
 * frames, and that a count below one logs an error and ends the waiting routine. A small component
 * hosts the routine and notes the frame in which it resumed.
 */
#include "core/wait_for.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "runtime_test_env.h"

namespace core {
namespace {

class Waiter final : public platform::Component {
public:
    // Stays -1 unless the code behind the co_await runs.
    int resumedAt = -1;
    platform::Routine Wait(int frames) {
        co_await WaitFor::Frames(frames);
        resumedAt = platform::Time::frameCount();
    }
};

TEST(WaitFor, LetsExactlyTheGivenFramesPass) {
    for (int frames : {1, 3}) {
        testing::RuntimeEnv env;
        env.Frames(1);
        auto& waiter = platform::GameObject::Create("waiter").AddComponent<Waiter>();
        const int startedAt = platform::Time::frameCount();
        waiter.StartRoutine(waiter.Wait(frames));
        // Two frames more than needed, so a late resume shows up as a wrong number: a wait of 3
        // runs 5 frames and must record startedAt + 3.
        env.Frames(frames + 2);
        EXPECT_EQ(waiter.resumedAt, startedAt + frames) << frames;
    }
}

TEST(WaitFor, FewerThanOneFrameFailsWithItsMessageAndStopsTheCaller) {
    for (int frames : {0, -4}) {
        testing::RuntimeEnv env;
        auto& waiter = platform::GameObject::Create("waiter").AddComponent<Waiter>();
        platform::LogCapture log;
        waiter.StartRoutine(waiter.Wait(frames));
        env.Frames(3);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot wait for less that 1 frame"));
        EXPECT_TRUE(log.Contains("frameCount"));
        EXPECT_EQ(waiter.resumedAt, -1) << frames;
    }
}

}  // namespace
}  // namespace core
