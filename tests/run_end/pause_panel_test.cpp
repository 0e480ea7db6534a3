/*
 * Checks that pausing freezes the run and that resuming gives back what was there before. The
 * panel remembers the game state and time scale at the first pause, and the tests change either
 * one around it. Pausing touches global state, namely time scale, audio and game state, so each
 * test starts a fresh run.
 */
#include "run_end/pause_panel.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/audio_listener.h"
#include "platform/time.h"
#include "run_end/run_end_panels.h"
#include "run_end_test_env.h"

namespace run_end {
namespace {

using Names = RunEndPanels;
using core::GameState;

class PausePanelTest : public ::testing::Test {
protected:
    void SetUp() override { env.StartRun(); }
    // The time scale is global and a test may end while paused; left at zero, it would freeze the
    // tests that follow.
    void TearDown() override { platform::Time::SetTimeScale(1.0f); }

    testing::RunEndEnv env;
};

TEST_F(PausePanelTest, PauseAndResumeByTapRestoreStateAndTimeScaleExactly) {
    struct Case {
        GameState state;
        float timeScale;
    };
    // The second case differs from the defaults in both values, so a resume that simply set Play
    // and 1.0 would fail.
    for (const Case c : {Case{GameState::Play, 1.0f}, Case{GameState::Safezone, 0.5f}}) {
        SCOPED_TRACE(core::ToString(c.state));
        core::GameManager::SetGameState(c.state);
        platform::Time::SetTimeScale(c.timeScale);
        env.Tap(Names::kPauseButton);
        EXPECT_TRUE(env.pause().isPaused());
        EXPECT_EQ(core::GameManager::State(), GameState::Pause);
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        EXPECT_TRUE(platform::AudioListener::paused());
        EXPECT_TRUE(env.Shown(Names::kResumeButton));

        env.Tap(Names::kResumeButton);
        EXPECT_FALSE(env.pause().isPaused());
        EXPECT_EQ(core::GameManager::State(), c.state);
        EXPECT_EQ(platform::Time::timeScale(), c.timeScale);
        EXPECT_FALSE(platform::AudioListener::paused());
        EXPECT_FALSE(env.Shown(Names::kResumeButton));
    }
}

// If the second call stored its surroundings again, it would remember Pause and a time scale of 0,
// and resuming would leave the game frozen.
TEST_F(PausePanelTest, PausingTwiceKeepsWhatTheFirstPauseRemembered) {
    env.pause().PauseGame();
    env.pause().PauseGame();
    EXPECT_EQ(env.pause().previousState(), GameState::Play);
    EXPECT_EQ(env.pause().previousTimeScale(), 1.0f);
    env.pause().ResumeGame();
    EXPECT_EQ(core::GameManager::State(), GameState::Play);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    // A resume with nothing paused changes nothing.
    platform::Time::SetTimeScale(0.75f);
    env.pause().ResumeGame();
    EXPECT_EQ(platform::Time::timeScale(), 0.75f);
}

TEST_F(PausePanelTest, AStateThatMovedOnWhilePausedIsKeptOnResume) {
    env.pause().PauseGame();
    core::GameManager::SetGameState(GameState::GameOver);
    env.pause().ResumeGame();
    // The remembered Play is dropped because the state is no longer Pause; the time scale is
    // restored regardless.
    EXPECT_EQ(core::GameManager::State(), GameState::GameOver);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, SuspendingMidRunPauses) {
    platform::Application::RaiseSuspended();
    // Coming back to the application does not lift the pause; the player has to resume.
    platform::Application::RaiseResumed();
    EXPECT_TRUE(env.pause().isPaused());
    EXPECT_EQ(core::GameManager::State(), GameState::Pause);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
}

// The secondary button means no and the primary yes. While the question is open the pause panel
// takes no input. Leaving this way abandons the run: its 15 coins are not banked, so the total
// stays 33 and not 48.
TEST_F(PausePanelTest, HomeAsksFirstNoKeepsThePauseYesLeavesWithBalancesUnchanged) {
    env.save().totalCoins = 33;
    env.save().totalGems = 2;
    env.session().set_coin(15);
    env.Tap(Names::kPauseButton);
    env.Tap(Names::kPauseHomeButton);
    env.Frames(30);  // the popup animates in on real time
    EXPECT_TRUE(env.pause().isAsking());
    EXPECT_FALSE(env.pause().panel->interactable());
    ASSERT_TRUE(env.Shown("Popup/Container/Buttons/SecondaryButton"));
    env.Tap("Popup/Container/Buttons/SecondaryButton");
    env.Frames(30);
    EXPECT_FALSE(env.pause().isAsking());
    EXPECT_TRUE(env.pause().isPaused());
    EXPECT_TRUE(env.pause().panel->interactable());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");

    env.Tap(Names::kPauseHomeButton);
    env.Frames(30);
    env.Tap("Popup/Container/Buttons/PrimaryButton");
    env.FramesUntil([] { return platform::SceneManager::ActiveSceneName() == "Menu"; }, 600);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(core::GameManager::State(), GameState::Menu);
    EXPECT_EQ(env.save().totalCoins, 33);
    EXPECT_EQ(env.save().totalGems, 2);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(platform::AudioListener::paused());
}

}  // namespace
}  // namespace run_end
