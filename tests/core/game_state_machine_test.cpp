/*
 * Checks the state machine by having its states and its change listener write to one shared log,
 * so a single comparison covers which calls happened and in what order. A normal switch logs the
 * exit of the old state, the entry of the new one with the previous value, then the notification.
 * The remaining tests cover the in-progress test on state values and what the play state does on
 * entry, depending on where it came from.
 */
#include "core/game_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/game_hooks.h"
#include "core/game_states.h"
#include "platform/log.h"

namespace core {
namespace {

// Records its calls as text, for example "Pause.Enter(Play)". It holds the log by reference, so
// the log must outlive each probe.
struct ProbeState : IGameState {
    ProbeState(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Enter(GameState previous) override {
        log.push_back(name + ".Enter(" + ToString(previous) + ")");
    }
    void Exit() override { log.push_back(name + ".Exit"); }
    std::vector<std::string>& log;
    std::string name;
};

class GameStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // InProgress is left out on purpose: the test for unregistered values depends on it having
        // no state object.
        for (GameState state :
             {GameState::None, GameState::Menu, GameState::Play, GameState::Pause}) {
            fsm.RegisterState(state, std::make_unique<ProbeState>(log, ToString(state)));
        }
        // The channel is static and outlives the fixture, so TearDown has to remove this listener
        // or it would be called with a dangling this.
        GameStateMachine::OnGameStateChanged.Add(
            this, this, [this](GameState state) { log.push_back("changed " + ToString(state)); });
    }
    void TearDown() override { GameStateMachine::OnGameStateChanged.Remove(this, this); }

    // Declared before fsm and therefore destroyed after it, which keeps the reference inside the
    // machine's probes valid.
    std::vector<std::string> log;
    GameStateMachine fsm;
};

TEST_F(GameStateMachineTest, StartsAtNoneAndSettingNoneDoesNothing) {
    EXPECT_EQ(fsm.GetCurrentState(), GameState::None);
    // A probe is registered for None, so the empty log shows that the request itself was dropped,
    // not that there was nothing to enter.
    fsm.SetState(GameState::None);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fsm.currentState(), nullptr);
}

TEST_F(GameStateMachineTest, FirstSetEntersWithNoneAndExitsNothing) {
    fsm.SetState(GameState::Menu);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.Enter(None)", "changed Menu"}));
    EXPECT_EQ(fsm.GetCurrentState(), GameState::Menu);
}

TEST_F(GameStateMachineTest, SwitchExitsThenEntersWithThePreviousValue) {
    fsm.SetState(GameState::Play);
    log.clear();
    fsm.SetState(GameState::Pause);
    // Asking for the state that is already current adds nothing: the log below has one entry into
    // Pause, not two.
    fsm.SetState(GameState::Pause);
    EXPECT_EQ(log, (std::vector<std::string>{"Play.Exit", "Pause.Enter(Play)", "changed Pause"}));
}

TEST_F(GameStateMachineTest, UnregisteredValueLogsKeepsTheExitedStateAndStillNotifies) {
    fsm.SetState(GameState::Play);
    log.clear();
    platform::LogCapture capture;
    fsm.SetState(GameState::InProgress);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "State InProgress is not registered!"));
    // Play gets its Exit but no Enter follows. Listeners hear the requested value, InProgress,
    // while GetCurrentState goes on answering Play.
    EXPECT_EQ(log, (std::vector<std::string>{"Play.Exit", "changed InProgress"}));
    EXPECT_EQ(fsm.GetCurrentState(), GameState::Play);
}

TEST_F(GameStateMachineTest, ReplacingTheCurrentRegistrationLeavesTheOldObjectCurrent) {
    fsm.SetState(GameState::Play);
    IGameState* entered = fsm.currentState();
    log.clear();
    // The different name tells the two objects apart in the log, since both stand for Play.
    fsm.RegisterState(GameState::Play, std::make_unique<ProbeState>(log, "NewPlay"));
    // The entered object is no longer registered, so the machine answers None.
    EXPECT_EQ(fsm.currentState(), entered);
    EXPECT_EQ(fsm.GetCurrentState(), GameState::None);

    // The machine answers None at this point, so Play does not count as a repeat. The old object
    // still receives its Exit, and the new one is entered with None as the previous state.
    fsm.SetState(GameState::Play);
    EXPECT_EQ(log, (std::vector<std::string>{"Play.Exit", "NewPlay.Enter(None)", "changed Play"}));
    EXPECT_EQ(fsm.GetCurrentState(), GameState::Play);
}

TEST(GameState, InProgressMaskForEveryValue) {
    struct Case {
        GameState state;
        bool inProgress;
    };
    // None answers true alongside Play, Safezone and InProgress itself, whereas Tutorial answers
    // false.
    const Case cases[] = {
        {GameState::None, true},      {GameState::Menu, false},     {GameState::Intro, false},
        {GameState::Play, true},      {GameState::Safezone, true},  {GameState::Pause, false},
        {GameState::GameOver, false}, {GameState::Tutorial, false}, {GameState::InProgress, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInProgress(c.state), c.inProgress) << ToString(c.state);
    }
}

TEST(PlayState, AnnouncesTheBiomeOnlyFromIntroOrSafezone) {
    int announced = 0;
    int idleResets = 0;
    Events::onStepIntoBiome.Add(&announced, &announced, [&] { ++announced; });
    // The hook is global and captures a local by reference, so it is cleared at the end. The
    // checks in between are EXPECT, which lets a failing case still reach that cleanup.
    GameHooks::resetIdleTimer = [&] { ++idleResets; };
    PlayState play;
    // The two effects are independent: coming from GameOver resets the idle timer without
    // announcing a biome, and coming from Pause does neither.
    const struct {
        GameState previous;
        int announced;
        int idleResets;
    } cases[] = {{GameState::Intro, 1, 1},
                 {GameState::Safezone, 1, 1},
                 {GameState::Pause, 0, 0},
                 {GameState::GameOver, 0, 1}};
    for (const auto& c : cases) {
        announced = 0;
        idleResets = 0;
        play.Enter(c.previous);
        EXPECT_EQ(announced, c.announced) << ToString(c.previous);
        EXPECT_EQ(idleResets, c.idleResets) << ToString(c.previous);
    }
    GameHooks::resetIdleTimer = nullptr;
    Events::onStepIntoBiome.Remove(&announced, &announced);
}

}  // namespace
}  // namespace core
