/*
 * Checks a condition that counts step events towards a goal and keeps the running total in
 * preferences, under a key of its phase. Subscribing loads the stored total, counted events write
 * it back, and completing the phase deletes it, while Reset clears memory alone. The tests raise
 * events with Step and look at the outcome both on the object and, through Stored, in what a
 * restart would find.
 */
#include "onboarding/step_condition.h"

#include <gtest/gtest.h>

#include "core/events.h"
#include "core/game_manager.h"
#include "onboarding/phase_definitions.h"
#include "onboarding/phase_manager.h"
#include "onboarding/phase_state.h"
#include "phase_test_env.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace onboarding {
namespace {

constexpr std::string_view kPhase = "phase-walk";

class StepConditionTest : public ::testing::Test {
protected:
    static void Step(std::int32_t value) { core::Events::onStep.Trigger(value); }
    static int Stored(std::string_view key) {
        // What a restarted process would read from disk.
        platform::Preferences::Reset();
        // A total is never negative here, so -1 marks a missing key and stays distinct from a
        // stored 0.
        return platform::Preferences::GetInt(key, -1);
    }

    testing::PhaseEnv env;
};

TEST_F(StepConditionTest, OneKeyPerPhaseUnderTheSharedPrefix) {
    // The key is the prefix followed by the phase id, so different ids cannot share progress.
    EXPECT_EQ(StepCondition::KeyFor("phase-walk"), "Transient_TotalSteps_phase-walk");
    EXPECT_NE(StepCondition::KeyFor("a"), StepCondition::KeyFor("b"));
}

TEST_F(StepConditionTest, ProgressLoadsAtSubscribeNotAtConstruction) {
    StepCondition condition(10, std::string(kPhase));
    // Written after the condition was made, as when the table is built before the data folder.
    platform::Preferences::SetInt(condition.key(), 8);
    EXPECT_EQ(condition.totalSteps(), 0);
    platform::LogCapture log;
    condition.Subscribe();
    EXPECT_EQ(condition.totalSteps(), 8);
    EXPECT_TRUE(log.Contains("StepCondition subscribed with total steps: 8/10"));
    EXPECT_TRUE(condition.isSubscribed());
}

TEST_F(StepConditionTest, MetOnTheSecondCountedStepKeyKeptUntilTheStepIsCompleted) {
    // Two short of the goal of 10, so the first event leaves 9 and the second meets it.
    platform::Preferences::SetInt(StepCondition::KeyFor(kPhase), 8);
    StepCondition condition(10, std::string(kPhase));
    condition.Subscribe();
    platform::LogCapture log;
    Step(1);
    EXPECT_FALSE(condition.IsMet());
    EXPECT_EQ(Stored(condition.key()), 9);
    Step(2);
    EXPECT_TRUE(condition.IsMet());
    EXPECT_TRUE(log.Contains("StepCondition met!"));
    EXPECT_FALSE(condition.isSubscribed());
    // Met lives in memory only, so the progress stays on disk until the phase is completed.
    EXPECT_EQ(Stored(condition.key()), 10);
    // Meeting the goal ended the subscription, so a further event leaves the total at 10.
    Step(3);
    EXPECT_EQ(condition.totalSteps(), 10);

    condition.OnPhaseCompleted();
    EXPECT_EQ(Stored(condition.key()), -1);
}

TEST_F(StepConditionTest, ANewRunsLowerStepAddsNothing) {
    StepCondition condition(100, std::string(kPhase));
    condition.Subscribe();
    for (std::int32_t step = 1; step <= 12; ++step) {
        Step(step);
    }
    EXPECT_EQ(condition.totalSteps(), 12);
    // The drop from 12 to 5 adds nothing but becomes the new point to count from, so the following
    // 6 is one step more and gives 13.
    Step(5);
    EXPECT_EQ(condition.totalSteps(), 12);
    Step(6);
    EXPECT_EQ(condition.totalSteps(), 13);
    EXPECT_EQ(Stored(condition.key()), 13);
}

TEST_F(StepConditionTest, CountsFromTheRunsStepWhenSubscribedMidRun) {
    // The run already stands at 40 when the condition subscribes, so event 41 adds 1 and not the
    // 41 steps of the whole run.
    core::GameManager::Session().SetStep(40);
    StepCondition condition(100, std::string(kPhase));
    condition.Subscribe();
    Step(41);
    EXPECT_EQ(condition.totalSteps(), 1);
}

TEST_F(StepConditionTest, AMetConditionIsMetAgainAfterARestartUntilCompleted) {
    {
        StepCondition condition(3, std::string(kPhase));
        condition.Subscribe();
        Step(1);
        Step(2);
        Step(3);
        ASSERT_TRUE(condition.IsMet());
    }
    // The application restarts before the player finishes the phase in the menu.
    platform::Preferences::Reset();
    StepCondition restarted(3, std::string(kPhase));
    restarted.Subscribe();
    EXPECT_TRUE(restarted.IsMet());
    EXPECT_FALSE(restarted.isSubscribed());
}

TEST_F(StepConditionTest, TwoPhasesKeepTheirOwnProgress) {
    StepCondition first(50, "phase-a");
    StepCondition second(50, "phase-b");
    // Stored before the first phase runs and completes, so the 20 read at the end shows that
    // completing one phase leaves the other's key alone.
    platform::Preferences::SetInt(second.key(), 20);
    first.Subscribe();
    Step(1);
    Step(2);
    first.OnPhaseCompleted();
    second.Subscribe();
    EXPECT_EQ(second.totalSteps(), 20);
    EXPECT_EQ(Stored(second.key()), 20);
}

TEST_F(StepConditionTest, CompletingThePhaseDeletesItsKey) {
    // A phase outside the table, reached the way the manager reaches table phases.
    PhaseState phase(std::string(kPhase), std::make_unique<StepCondition>(2, std::string(kPhase)));
    phase.Enable();
    Step(1);
    EXPECT_EQ(Stored(StepCondition::KeyFor(kPhase)), 1);
    phase.Complete();
    EXPECT_EQ(Stored(StepCondition::KeyFor(kPhase)), -1);
}

TEST_F(StepConditionTest, ResetForgetsTheMemoryButNotTheStore) {
    StepCondition condition(2, std::string(kPhase));
    condition.Subscribe();
    Step(1);
    Step(2);
    condition.Reset();
    EXPECT_FALSE(condition.IsMet());
    EXPECT_EQ(condition.totalSteps(), 0);
    EXPECT_FALSE(condition.isSubscribed());
    // The stored total survives at the goal, so the object looks new while the progress is still
    // there for the next Subscribe.
    EXPECT_EQ(Stored(condition.key()), 2);
}

}  // namespace
}  // namespace onboarding
