/*
 * Follows onboarding phases from selection to completion. A manager takes the first phase of a
 * fixed table that the save does not list as completed and subscribes that phase's condition to a
 * game event. Once the event fires the phase is qualified, but it stays active until
 * MarkPhaseCompleted records it in the save and selects the next. The conditions belong to the
 * shared table and not to a manager, so their state passes from one manager to the next until
 * PhaseDefinitions::Reset.
 */
#include "onboarding/phase_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events.h"
#include "onboarding/phase_definitions.h"
#include "onboarding/simple_condition.h"
#include "phase_test_env.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/state_report.h"

namespace onboarding {
namespace {

using Phases = std::vector<std::string>;

class PhaseManagerTest : public ::testing::Test {
protected:
    // The phase is chosen while the component is being added, so tests can read it without running
    // a frame. Changes to the save must therefore be made before this call, or be followed by
    // DeterminePhase.
    PhaseManager& Manager() {
        auto& object = platform::GameObject::Create("Phase Manager");
        return object.AddComponent<PhaseManager>();
    }
    // The id must be in the table, because GetPhaseById returns null for others and the result is
    // dereferenced. The cast is unchecked and relies on the condition being a SimpleCondition.
    static SimpleCondition& ConditionOf(std::string_view id) {
        return static_cast<SimpleCondition&>(*PhaseDefinitions::GetPhaseById(id)->condition());
    }

    testing::PhaseEnv env;
};

TEST(PhaseDefinitions, TheTableInOrderWithTheirChannels) {
    testing::PhaseEnv env;
    const auto phases = PhaseDefinitions::GetPhases();
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0].phaseId, "phase-purchase");
    EXPECT_EQ(phases[1].phaseId, "phase-journey");
    // Comparing addresses shows that the lookup returns the table's own entry and not a copy, so
    // both ways of access share one condition. Ids are case-sensitive.
    EXPECT_EQ(PhaseDefinitions::GetPhaseById("phase-journey"), &phases[1]);
    EXPECT_EQ(PhaseDefinitions::GetPhaseById("Phase-Journey"), nullptr);
    EXPECT_EQ(PhaseDefinitions::GetPhaseById(""), nullptr);

    // Counts are compared with a starting value, so the test does not depend on how many other
    // listeners exist.
    const std::size_t checkpoints = core::Events::onCheckpointReached.SubscriberCount();
    phases[0].Enable();
    EXPECT_EQ(core::Events::onCheckpointReached.SubscriberCount(), checkpoints + 1);
    phases[1].Enable();
    core::Events::onSafezoneReached.Trigger();
    EXPECT_FALSE(phases[0].IsMet());
    EXPECT_TRUE(phases[1].IsMet());
}

TEST_F(PhaseManagerTest, ANewSaveActivatesPurchaseSubscribedToCheckpoints) {
    const std::size_t checkpoints = core::Events::onCheckpointReached.SubscriberCount();
    platform::LogCapture log;
    PhaseManager& manager = Manager();
    ASSERT_NE(manager.GetActivePhase(), nullptr);
    EXPECT_EQ(manager.activePhaseId(), "phase-purchase");
    EXPECT_TRUE(log.Contains("Active phase set to 'phase-purchase'"));
    EXPECT_EQ(core::Events::onCheckpointReached.SubscriberCount(), checkpoints + 1);
    EXPECT_EQ(manager.GetQualifiedPhase(), nullptr);

    core::Events::onCheckpointReached.Trigger();
    EXPECT_EQ(manager.GetQualifiedPhase(), manager.GetActivePhase());
    EXPECT_TRUE(log.Contains("SimpleCondition met!"));
    // A condition drops its subscription once it is met, which brings the count back to where it
    // was before the manager existed.
    EXPECT_EQ(core::Events::onCheckpointReached.SubscriberCount(), checkpoints);

    // A second checkpoint of the same run finds nobody listening and changes nothing.
    log.Clear();
    core::Events::onCheckpointReached.Trigger();
    EXPECT_FALSE(log.Contains("met!"));
    EXPECT_TRUE(manager.GetActivePhase()->IsMet());
    EXPECT_TRUE(env.save().completedPhases.empty());
}

TEST_F(PhaseManagerTest, CompletingTheActivePhaseMovesOnInTheSameCallAndSavesOnce) {
    PhaseManager& manager = Manager();
    core::Events::onCheckpointReached.Trigger();
    // Taken before the phase is completed, so the increase below comes from the next phase's
    // condition being subscribed within that call.
    const std::size_t safezones = core::Events::onSafezoneReached.SubscriberCount();

    platform::LogCapture log;
    manager.MarkPhaseCompleted("phase-purchase");
    EXPECT_EQ(env.save().completedPhases, Phases{"phase-purchase"});
    EXPECT_NE(env.SavedFile().find(R"("completedPhases":["phase-purchase"])"), std::string::npos);
    EXPECT_TRUE(log.Contains("Phase 'phase-purchase' marked as completed."));
    EXPECT_EQ(manager.activePhaseId(), "phase-journey");
    EXPECT_EQ(core::Events::onSafezoneReached.SubscriberCount(), safezones + 1);
    EXPECT_EQ(manager.GetQualifiedPhase(), nullptr);

    // The same id again: nothing appended, nothing written, nothing logged.
    env.RemoveSaveFile();
    log.Clear();
    manager.MarkPhaseCompleted("phase-purchase");
    EXPECT_EQ(env.save().completedPhases, Phases{"phase-purchase"});
    EXPECT_FALSE(env.SaveFileExists());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PhaseManagerTest, CompletingAnotherPhaseKeepsTheActiveOne) {
    PhaseManager& manager = Manager();
    manager.MarkPhaseCompleted("phase-journey");
    EXPECT_EQ(manager.activePhaseId(), "phase-purchase");
    // An id outside the table is kept and saved but never selects anything.
    manager.MarkPhaseCompleted("phase-unknown");
    EXPECT_EQ(env.save().completedPhases, (Phases{"phase-journey", "phase-unknown"}));
    EXPECT_NE(env.SavedFile().find("phase-unknown"), std::string::npos);
    // Now both table entries are in the list, in reverse order and with an unknown id between
    // them, so no phase is left to activate.
    manager.MarkPhaseCompleted("phase-purchase");
    EXPECT_EQ(manager.GetActivePhase(), nullptr);
}

// The table's order decides, not the order of the saved list, and ids missing from the table are
// passed over. That is why {"stale-id", "phase-purchase"} leads to "phase-journey".
TEST_F(PhaseManagerTest, SelectionFollowsTheCompletedList) {
    const struct {
        Phases completed;
        const char* active;  // nullptr: none
    } cases[] = {
        {{}, "phase-purchase"},
        {{"phase-purchase"}, "phase-journey"},
        {{"phase-journey"}, "phase-purchase"},
        {{"stale-id", "phase-purchase"}, "phase-journey"},
        {{"phase-journey", "phase-purchase"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.completed));
        env.save().completedPhases = c.completed;
        // Created before the manager, since the message about no active phase is logged while the
        // manager is being added.
        platform::LogCapture log;
        PhaseManager& manager = Manager();
        if (c.active == nullptr) {
            EXPECT_EQ(manager.GetActivePhase(), nullptr);
            EXPECT_EQ(manager.GetQualifiedPhase(), nullptr);
            EXPECT_EQ(manager.activePhaseId(), std::nullopt);
            EXPECT_TRUE(log.Contains("No active phase available."));
        } else {
            EXPECT_EQ(manager.activePhaseId(), c.active);
        }
        platform::Destroy(manager.gameObject());
        // Lets the destroyed manager go before the next case creates another, so that two do not
        // listen at once.
        env.runtime.Frames(1);
    }
}

TEST_F(PhaseManagerTest, AMetConditionSurvivesTheSceneButNotARestart) {
    Manager();
    core::Events::onCheckpointReached.Trigger();
    platform::Destroy(*platform::GameObject::Find("Phase Manager"));
    env.runtime.Frames(1);

    // The next scene's manager finds the shared condition still met.
    PhaseManager& next = Manager();
    EXPECT_NE(next.GetQualifiedPhase(), nullptr);
    // Already met, so the new manager has no reason to subscribe it again.
    EXPECT_FALSE(ConditionOf("phase-purchase").isSubscribed());

    // A restart forgets it: the phase is active again, not met, listening.
    platform::Destroy(next.gameObject());
    env.runtime.Frames(1);
    // Stands in for a restart by clearing the table's state. The save is untouched and lists
    // nothing as completed, so the same phase is chosen again.
    PhaseDefinitions::Reset();
    PhaseManager& afterRestart = Manager();
    EXPECT_EQ(afterRestart.activePhaseId(), "phase-purchase");
    EXPECT_EQ(afterRestart.GetQualifiedPhase(), nullptr);
    EXPECT_TRUE(ConditionOf("phase-purchase").isSubscribed());
}

TEST_F(PhaseManagerTest, DeterminingAgainUnsubscribesTheOldCondition) {
    PhaseManager& manager = Manager();
    // Changes the save without telling the manager, so the switch of phase comes from the explicit
    // DeterminePhase call. The old condition was never met and would go on listening if it were
    // not unsubscribed there.
    env.save().completedPhases = {"phase-purchase"};
    manager.DeterminePhase();
    EXPECT_FALSE(ConditionOf("phase-purchase").isSubscribed());
    EXPECT_TRUE(ConditionOf("phase-journey").isSubscribed());
}

// Game over only checks and logs whether the condition is met; it does not complete the phase, so
// the saved list stays empty. A disabled manager no longer reacts to the event.
TEST_F(PhaseManagerTest, GameOverEvaluatesWhileEnabled) {
    PhaseManager& manager = Manager();
    env.runtime.Frames(1);
    platform::LogCapture log;
    core::Events::onGameOver.Trigger();
    EXPECT_FALSE(log.Contains("condition met"));
    core::Events::onCheckpointReached.Trigger();
    core::Events::onGameOver.Trigger();
    EXPECT_TRUE(log.Contains("Phase 'phase-purchase' condition met!"));
    EXPECT_TRUE(env.save().completedPhases.empty());

    log.Clear();
    manager.SetEnabled(false);
    core::Events::onGameOver.Trigger();
    EXPECT_FALSE(log.Contains("condition met"));
}

// The step comes from the optional currentStep callback and is null while none is set. With every
// phase completed the section remains, holding nulls, whereas disabling the manager removes it
// altogether.
TEST_F(PhaseManagerTest, TheStateFileNamesThePhaseAndTheStep) {
    PhaseManager& manager = Manager();
    EXPECT_EQ(platform::StateReport::Build()["onboarding"].dump(),
              R"({"phase":"phase-purchase","step":null})");
    manager.currentStep = [] { return std::optional<int>(2); };
    EXPECT_EQ(platform::StateReport::Build()["onboarding"].dump(),
              R"({"phase":"phase-purchase","step":2})");
    manager.currentStep = nullptr;
    manager.MarkPhaseCompleted("phase-purchase");
    manager.MarkPhaseCompleted("phase-journey");
    EXPECT_EQ(platform::StateReport::Build()["onboarding"].dump(), R"({"phase":null,"step":null})");
    manager.SetEnabled(false);
    EXPECT_FALSE(platform::StateReport::Build().contains("onboarding"));
}

}  // namespace
}  // namespace onboarding
