// The run's onboarding guidance as the Game scene builds it: reminders in the mono bubble and
// the home buttons of the pause and game-over panels, by phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events.h"
#include "onboarding/onboard_game_manager.h"
#include "onboarding/phase_definitions.h"
#include "onboarding/speech_bubble.h"
#include "onboarding/speech_bubble_manager.h"
#include "platform/state_report.h"
#include "run_end/run_end_test_env.h"

namespace onboarding {
namespace {

using Names = run_end::RunEndPanels;

// Starts a real run for each test and looks at the guidance, the bubble and the panels through it.
// The accessors dereference unchecked, so they need a started run.
class RunGuidanceTest : public ::testing::Test {
protected:
    // The completed phases go into the save before the run starts, so the guidance sees them from
    // the beginning. A failed assertion here ends only this helper; the calling test goes on.
    void StartWith(std::vector<std::string> completed) {
        env.save().completedPhases = std::move(completed);
        env.StartRun();
        ASSERT_TRUE(env.run.guidance);
    }
    OnboardGameManager& guidance() const { return *env.run.guidance; }
    // Fetched anew at each call through the bubble manager, so it must not be used once that
    // manager is destroyed.
    SpeechBubble& mono() const { return *guidance().speechBubbleManager->monoBubble; }
    bool MonoShown() const { return mono().gameObject().activeSelf(); }
    std::string MonoText() const { return mono().messageText->text(); }

    run_end::testing::RunEndEnv env;
};

// An unknown or empty phase id gives an empty message, which stands for no reminder.
TEST(GuidanceMessage, ByPhase) {
    EXPECT_EQ(OnboardGameManager::GuidanceMessage("phase-purchase"),
              "I must reach the CHECKPOINT!");
    EXPECT_EQ(OnboardGameManager::GuidanceMessage("phase-journey"), "I must reach the TEMPLE!");
    EXPECT_EQ(OnboardGameManager::GuidanceMessage("phase-other"), "");
    EXPECT_EQ(OnboardGameManager::GuidanceMessage(""), "");
}

// One row of the table: the state of the save, what happens during the run, and what the player
// should then see.
struct PhaseCase {
    const char* name;
    std::vector<std::string> completed;
    /// Raised during the run to meet the phase, if any.
    core::GameEvent<>* metBy;
    const char* reminder;  // "" for none
    bool pauseHome;
    bool gameOverHome;
    bool highlighted;
};

// Adds the table's parameter to the fixture, so plain tests can use the same helpers without one.
class RunGuidanceByPhase : public RunGuidanceTest,
                           public ::testing::WithParamInterface<PhaseCase> {};

// Follows one run through its reminder, a pause and a game over. For PurchaseMet the checkpoint
// silences the reminder, the pause panel still has no home button, and the game-over panel shows a
// highlighted one.
TEST_P(RunGuidanceByPhase, RemindersAndHomeButtons) {
    const PhaseCase& c = GetParam();
    StartWith(c.completed);
    if (c.metBy != nullptr) {
        c.metBy->Trigger();
        // The run's first reminder may still be on screen; the next biome entry gives none.
        mono().Disable();
        core::Events::onStepIntoBiome.Trigger();
        EXPECT_FALSE(MonoShown());
    } else if (*c.reminder == '\0') {
        // Reached when no phase is pending, as with AllCompleted: even the start of the run stays
        // silent.
        EXPECT_FALSE(MonoShown());
    } else {
        // The first reminder appears as the run starts, before any biome entry is triggered here.
        ASSERT_TRUE(MonoShown());
        EXPECT_EQ(MonoText(), c.reminder);
        // Every biome entry says it again.
        mono().Disable();
        core::Events::onStepIntoBiome.Trigger();
        EXPECT_TRUE(MonoShown());
    }

    env.Tap(Names::kPauseButton);
    ASSERT_TRUE(env.pause().isPaused());
    EXPECT_EQ(env.Shown(Names::kPauseHomeButton), c.pauseHome);
    EXPECT_TRUE(env.Shown(Names::kResumeButton));
    // The run must be resumed before the player dies, as the game-over part needs it to be
    // playing.
    env.Tap(Names::kResumeButton);
    ASSERT_FALSE(env.pause().isPaused());

    env.DieAndReveal();
    EXPECT_EQ(env.Shown(Names::kHomeButton), c.gameOverHome);
    EXPECT_EQ(guidance().isHomeHighlighted(), c.highlighted);
    // The state report has to agree with the guidance object, since it is a separate way to read
    // the same state.
    EXPECT_EQ(platform::StateReport::Build()["onboarding"]["homeHighlighted"], c.highlighted);
    if (c.highlighted) {
        const platform::HighlightPulse& pulse = *guidance().gameOverHomeHighlight;
        EXPECT_EQ(&pulse.target()->gameObject(), guidance().gameOverHomeButton.Get());
    }
    // Whatever is hidden, the run can always go on.
    EXPECT_TRUE(env.Shown(Names::kRestartButton));
}

// The pause panel's home button is missing only while phase-purchase is not completed, met or not.
// The highlight needs a phase met in this run, so the completed and pending cases have none. The
// last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Phases, RunGuidanceByPhase,
    ::testing::Values(
        PhaseCase{
            "PurchasePending", {}, nullptr, "I must reach the CHECKPOINT!", false, false, false},
        PhaseCase{"PurchaseMet", {}, &core::Events::onCheckpointReached, "", false, true, true},
        PhaseCase{"JourneyPending",
                  {"phase-purchase"},
                  nullptr,
                  "I must reach the TEMPLE!",
                  true,
                  true,
                  false},
        PhaseCase{"JourneyMet",
                  {"phase-purchase"},
                  &core::Events::onSafezoneReached,
                  "",
                  true,
                  true,
                  true},
        PhaseCase{
            "AllCompleted", {"phase-purchase", "phase-journey"}, nullptr, "", true, true, false}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// Unlike the table, this pauses before the checkpoint is reached, so the home button must turn up
// later in a run whose pause panel was already shown without it.
TEST_F(RunGuidanceTest, ACheckpointMidRunShowsTheHomeButtonAtTheNextGameOver) {
    StartWith({});
    env.Tap(Names::kPauseButton);
    EXPECT_FALSE(env.Shown(Names::kPauseHomeButton));
    env.Tap(Names::kResumeButton);
    core::Events::onCheckpointReached.Trigger();
    env.DieAndReveal();
    EXPECT_TRUE(env.Shown(Names::kHomeButton));
    EXPECT_TRUE(guidance().isHomeHighlighted());
}

// Meeting the phase is not enough for the highlight: it follows the panel through a pause, a game
// over, a continue and a second game over.
TEST_F(RunGuidanceTest, TheHomeHighlightIsReportedOnlyWhileTheGameOverPanelIsShown) {
    StartWith({});
    core::Events::onCheckpointReached.Trigger();
    // Builds a new report at each call, so every check sees the current state.
    const auto reported = [] {
        return platform::StateReport::Build()["onboarding"]["homeHighlighted"].get<bool>();
    };
    env.Tap(Names::kPauseButton);
    ASSERT_TRUE(env.pause().isPaused());
    EXPECT_FALSE(reported()) << "paused: the game-over panel is hidden";
    env.Tap(Names::kResumeButton);

    env.save().totalCoins = 100;
    env.DieAndReveal();
    EXPECT_TRUE(reported());
    // Continuing resumes the same run, so the checkpoint is not triggered again and still counts
    // at the next game over.
    env.Tap(Names::kContinueButton);
    ASSERT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_FALSE(env.Shown(Names::kHomeButton));
    EXPECT_FALSE(reported()) << "continued: the panel is hidden";
    EXPECT_FALSE(guidance().isHomeHighlighted());

    env.Frames(90);  // past the invulnerability after the revive
    env.DieAndReveal();
    EXPECT_TRUE(reported()) << "the next game over highlights it again";
}

// Removes the two home buttons, the highlight and the bubble manager from a running scene. The run
// must still pause, resume, end and restart.
TEST_F(RunGuidanceTest, MissingButtonsHighlightAndBubblesAreSkipped) {
    StartWith({});
    for (platform::GameObject* object :
         {guidance().pauseHomeButton.Get(), guidance().gameOverHomeButton.Get(),
          &guidance().gameOverHomeHighlight->gameObject(),
          &guidance().speechBubbleManager->gameObject()}) {
        platform::Destroy(*object);
    }
    // Lets the destruction take effect before the events that would use these objects are raised.
    env.Frames(1);
    core::Events::onStepIntoBiome.Trigger();
    core::Events::onCheckpointReached.Trigger();
    env.Tap(Names::kPauseButton);
    EXPECT_TRUE(env.pause().isPaused());
    env.Tap(Names::kResumeButton);
    env.DieAndReveal();
    EXPECT_FALSE(guidance().isHomeHighlighted());
    // The handle is taken before the restart, because the panel it refers to belongs to the old
    // run and the handle turns empty with it.
    const platform::Handle<run_end::GameOverPanel> panel = env.run.runEnd.gameOver;
    env.Tap(Names::kRestartButton);
    EXPECT_FALSE(panel);  // the run started again
}

}  // namespace
}  // namespace onboarding
