/*
 * Plays the end of a run in the assembled Game scene and checks the panel's ways out: continue for
 * coins, continue for an advertisement, restart, or go home. Most tests set balances, let
 * DieAndReveal kill the player and wait for the panel, then tap a button and compare the save in
 * memory, the save on disk and the game state. Session coins belong to the current run and join
 * the saved total when the run is left, not when it is continued. The last test builds a bare
 * panel to examine the reveal's time limit.
 */
#include "run_end/game_over_panel.h"

#include <gtest/gtest.h>

#include "core/data_persister.h"
#include "core/scene_loader.h"
#include "core/store_data_json.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/state_report.h"
#include "run_end/run_end_autoplay.h"
#include "run_end/run_end_panels.h"
#include "run_end_test_env.h"

namespace run_end {
namespace {

using Names = RunEndPanels;

class GameOverPanelTest : public ::testing::Test {
protected:
    void SetUp() override { env.StartRun(); }

    /// The saved record as the file on disk holds it now.
    core::StoreData OnDisk() const {
        // A failed read or parse is reported by the expectations, and the default record returned
        // at the end lets the test go on without touching an empty optional.
        auto text = platform::ReadTextFile(env.base.path("game.dat").string());
        EXPECT_TRUE(text.ok());
        auto data = core::ParseStoreData(text.text);
        EXPECT_TRUE(data);
        return data.value_or(core::StoreData{});
    }
    /// Plays the test advertisement to its end and closes it.
    void WatchAdToTheEnd() {
        // The advertisement is cut to half a second, which the 40 frames below outlast, so that
        // its close button can be tapped.
        platform::Advertisement::SetTiming({.adSeconds = 0.5f});
        env.Tap(Names::kAdContinueButton);
        ASSERT_TRUE(platform::Advertisement::isShowing());
        env.Frames(40);
        env.Tap("TestAdCloseButton");
        env.Frames(2);
    }

    testing::RunEndEnv env;
};

TEST_F(GameOverPanelTest, RevealCountsTheRunUpAndNamesOnlyABeatenRecord) {
    struct Case {
        int score;
        int record;
        bool highScore;
    };
    // Equal to the record is not a record: the regular title, and the record stays.
    for (const Case c : {Case{30, 30, false}, Case{31, 30, true}, Case{12, 30, false}}) {
        SCOPED_TRACE(c.score);
        // Each case needs a fresh run, and the scores are set after it starts because a new run
        // clears the session values.
        env.StartRun();
        env.save().highScore = c.record;
        env.session().set_score(c.score);
        env.session().set_coin(7);
        env.session().set_gem(2);
        env.DieAndReveal();
        EXPECT_EQ(env.gameOver().IsHighScore(), c.highScore);
        EXPECT_EQ(env.Shown("RegularTitle"), !c.highScore);
        EXPECT_EQ(env.Shown("HighscoreTitle"), c.highScore);
        // The counters climb over several frames, so their final texts are read after a wait.
        env.Frames(70);
        EXPECT_EQ(env.gameOver().scoreCounter->text(), std::to_string(c.score));
        EXPECT_EQ(env.gameOver().coinCounter->text(), "7");
        EXPECT_EQ(env.gameOver().gemCounter->text(), "2");

        env.Tap(Names::kRestartButton);
        // The record reaches the disk through the restart: 31 replaces 30, while 30 and 12 leave
        // it at 30.
        EXPECT_EQ(OnDisk().highScore, c.highScore ? c.score : c.record);
    }
}

TEST_F(GameOverPanelTest, NineteenCoinsCannotPayTwentyButTheAdvertisementContinues) {
    env.save().totalCoins = 19;
    env.DieAndReveal();
    platform::CanvasGroup& coins = *env.gameOver().continueCurrencyGroup;
    // Even after the reveal switched everything else on.
    EXPECT_FALSE(coins.interactable());
    EXPECT_FLOAT_EQ(coins.alpha(), 0.6f);
    // Dimmed and letting taps through: a script cannot tap it either.
    EXPECT_FALSE(env.Shown(Names::kContinueButton));
    platform::LogCapture log;
    // Calls the handler directly, past the dimmed button, to show that it checks the price of 20
    // itself and changes nothing when it refuses.
    env.gameOver().ContinueGameWithCurrency();
    EXPECT_TRUE(log.Contains("Continue failed: Not enough coins or continue limit reached!"));
    EXPECT_EQ(env.gameOver().continuesUsed(), 0);
    EXPECT_EQ(env.save().totalCoins, 19);

    WatchAdToTheEnd();
    // An advertisement uses up a continue just as coins do, but the 19 coins stay.
    EXPECT_EQ(env.gameOver().continuesUsed(), 1);
    EXPECT_FALSE(env.health().IsDead());
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_EQ(env.save().totalCoins, 19);
    EXPECT_FALSE(env.Shown(Names::kRestartButton));
}

TEST_F(GameOverPanelTest, ACoinContinueDeductsAtOnceAndRevives) {
    env.save().totalCoins = 50;
    env.session().set_coin(9);
    env.DieAndReveal();
    EXPECT_EQ(env.gameOver().remainingContinuesText->text(), "2/2");
    env.Tap(Names::kContinueButton);
    // 50 less the price of 20, in memory and on disk alike, so quitting right after the continue
    // cannot bring the coins back.
    EXPECT_EQ(env.save().totalCoins, 30);
    EXPECT_EQ(OnDisk().totalCoins, 30);
    // The run's own coins wait for the end of the run.
    EXPECT_EQ(env.session().coin(), 9);
    EXPECT_EQ(env.gameOver().continuesUsed(), 1);
    EXPECT_EQ(env.gameOver().remainingContinuesText->text(), "1/2");
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_FALSE(env.health().IsDead());
    EXPECT_EQ(platform::StateReport::Build()["continuesUsed"], 1);
    ASSERT_FALSE(core::GameManager::History().entries().empty());
    // The continue is also noted in the history entry of the run that is still going on.
    EXPECT_EQ(core::GameManager::History().entries().back().continues, 1);
}

TEST_F(GameOverPanelTest, AfterTwoContinuesBothPathsRefuseAndTheOptionsGrey) {
    env.save().totalCoins = 100;
    for (int i = 0; i < 2; ++i) {
        env.DieAndReveal();
        env.Tap(Names::kContinueButton);
        ASSERT_EQ(env.gameOver().continuesUsed(), i + 1);
        env.Frames(90);  // past the invulnerability after the revive
    }
    // Two continues have cost 40 of the 100 coins. The 60 left would pay for a third, so it is the
    // limit that refuses here and not the price.
    env.DieAndReveal();
    const platform::CanvasGroup& options = *env.gameOver().continueOptionsGroup;
    EXPECT_FALSE(options.interactable());
    EXPECT_FLOAT_EQ(options.alpha(), 0.3f);
    EXPECT_FALSE(env.gameOver().remainingContinuesText->gameObject().activeSelf());

    platform::LogCapture log;
    env.gameOver().ContinueGameWithCurrency();
    // The greyed buttons take no taps; their handlers refuse all the same.
    EXPECT_FALSE(env.Shown(Names::kAdContinueButton));
    // Invoking the click event skips the tap and its greyed group, and so reaches the
    // advertisement handler's own check, which logs a different message from the coin path.
    env.gameOver().rewardedAd->showAdButton->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Continue failed: Not enough coins or continue limit reached!"));
    EXPECT_TRUE(log.Contains("Continue failed: Continue limit reached!"));
    EXPECT_FALSE(platform::Advertisement::isShowing());
    EXPECT_EQ(env.save().totalCoins, 60);
    EXPECT_EQ(env.gameOver().continuesUsed(), 2);
    EXPECT_TRUE(env.health().IsDead());
}

TEST_F(GameOverPanelTest, RepeatedRestartTapsBankOnceSaveAtOnceAndLoadOnce) {
    env.save().totalCoins = 5;
    env.save().totalGems = 1;
    env.session().set_coin(12);
    env.session().set_gem(3);
    env.session().set_score(40);
    env.DieAndReveal();
    int loads = 0;
    // Counting lasts as long as this subscription is held, so it stays in scope until the loads
    // are compared.
    platform::Subscription counting =
        platform::SceneManager::sceneLoaded().Subscribe([&](const std::string&) { ++loads; });

    env.gameOver().RestartGame();
    // Banked and on disk before any frame runs.
    EXPECT_EQ(env.save().totalCoins, 17);
    EXPECT_EQ(env.save().totalGems, 4);
    const core::StoreData disk = OnDisk();
    EXPECT_EQ(disk.totalCoins, 17);
    EXPECT_EQ(disk.totalGems, 4);
    EXPECT_EQ(disk.highScore, 40);
    // The buttons are off from the first tap: the panel's own restart banks nothing more.
    EXPECT_FALSE(env.gameOver().interactables->interactable());
    // The first choice wins. A second restart would otherwise bank the 12 coins again, and the
    // quit would lead to the menu instead of the one new run expected below.
    env.gameOver().RestartGame();
    env.gameOver().QuitGame();
    EXPECT_EQ(env.save().totalCoins, 17);
    env.Frames(30);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
}

TEST_F(GameOverPanelTest, HomeBanksAndGoesToTheMenu) {
    env.session().set_coin(4);
    env.DieAndReveal();
    env.Tap(Names::kHomeButton);
    EXPECT_EQ(OnDisk().totalCoins, 4);
    env.FramesUntil([] { return platform::SceneManager::ActiveSceneName() == "Menu"; }, 600);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
    // Checked again after the scene change: leaving for the menu must not bank the run's 4 coins a
    // second time.
    EXPECT_EQ(env.save().totalCoins, 4);
}

TEST_F(GameOverPanelTest, ALateAdvertisementRewardGrantsNothing) {
    env.save().totalCoins = 40;
    env.DieAndReveal();
    env.Tap(Names::kContinueButton);
    ASSERT_EQ(core::GameManager::State(), core::GameState::Play);
    // The reward of an advertisement started before the coin continue arrives now.
    platform::LogCapture log;
    env.gameOver().rewardedAd->onAdComplete.Raise();
    EXPECT_EQ(env.gameOver().continuesUsed(), 1);
    EXPECT_EQ(env.save().totalCoins, 20);
    // Nor does a coin continue charge a living player.
    env.gameOver().ContinueGameWithCurrency();
    // The player holds exactly the price of 20 and has one continue left, so only the check that
    // the run is waiting for a continue can refuse.
    EXPECT_EQ(env.save().totalCoins, 20);
    EXPECT_EQ(env.gameOver().continuesUsed(), 1);
    EXPECT_TRUE(log.Contains("Continue failed: The run is not waiting for a continue!"));
}

TEST_F(GameOverPanelTest, ASecondRevealCompletesFromItsStart) {
    env.save().totalCoins = 40;
    env.DieAndReveal();
    env.Tap(Names::kContinueButton);
    env.Frames(90);
    // The panel has been shown and closed once in this run, and its second reveal must again end
    // at full scale with working buttons.
    env.DieAndReveal();
    EXPECT_TRUE(env.gameOver().interactables->interactable());
    EXPECT_FLOAT_EQ(env.gameOver().revealTarget->localScale().x, 1.0f);
}

TEST_F(GameOverPanelTest, AFailedAdvertisementExplainsAndGrantsNothing) {
    platform::Advertisement::SetMode(platform::AdsMode::Fail);
    env.DieAndReveal();
    env.Tap(Names::kAdContinueButton);
    env.Frames(2);
    const auto open = ui::PopupFactory::Instance()->OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front()->titleText->text(), "Ad Unavailable");
    EXPECT_EQ(env.gameOver().continuesUsed(), 0);
    EXPECT_TRUE(env.health().IsDead());
    // The run stays at game over, with no continue used up by the failed attempt.
    EXPECT_EQ(core::GameManager::State(), core::GameState::GameOver);
}

// The bot is added by hand because the test run is assembled with autoplay off. It pays 20 of 25
// coins for one continue, leaving 5. At the second death it cannot pay, so it restarts, which
// banks the run's 6 coins and gives 11.
TEST_F(GameOverPanelTest, TheBotContinuesWithCoinsWhileItCanThenStartsTheNextRun) {
    platform::GameObject::Create("Bot").AddComponent<RunEndAutoplay>();
    env.save().totalCoins = 25;
    env.session().set_coin(6);
    env.DieAndReveal();
    env.Frames(2);
    EXPECT_EQ(env.gameOver().continuesUsed(), 1);
    EXPECT_EQ(env.save().totalCoins, 5);
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    env.Frames(90);

    // Five coins pay for nothing: the bot leaves, and the next run starts.
    env.DieAndReveal();
    env.Frames(2);
    EXPECT_EQ(env.save().totalCoins, 11);
    env.Frames(30);
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_EQ(env.session().coin(), 0);
    // Two deaths make one entry, since a continue carries on the same run.
    ASSERT_EQ(core::GameManager::History().entries().size(), 1u);
    EXPECT_EQ(core::GameManager::History().entries()[0].continues, 1);
}

// Without a running tween stage the reveal's animation never ends: the panel still opens.
TEST(GameOverRevealTest, TheRevealWaitsAtMostThreeSecondsOfRealTime) {
    platform::ScopedRuntime runtime;
    platform::Screen::SetSize(1080, 1920);
    auto& object = platform::GameObject::Create("Panel");
    platform::EnsureRectTransform(object);
    object.AddComponent<platform::Canvas>();
    auto& group = object.AddComponent<platform::CanvasGroup>();
    platform::RectTransform& content =
        platform::CreateUiObject("Content", &*object.GetComponent<platform::RectTransform>());
    auto& buttons = content.gameObject().AddComponent<platform::CanvasGroup>();
    auto& panel = object.AddComponent<GameOverPanel>();
    panel.interactables = platform::Handle<platform::CanvasGroup>(&buttons);
    panel.revealTarget = platform::Handle<platform::RectTransform>(&content);
    // Showing the panel's group starts the reveal. The buttons go off at once, before a frame has
    // run, so no early tap can land.
    core::Events::onPanelShow.Trigger(&group);
    EXPECT_FALSE(buttons.interactable());
    // 170 frames of 1/60 second are about 2.83 seconds, just short of the limit; the 20 after them
    // bring it to about 3.17, just past it.
    for (int i = 0; i < 170; ++i)
        platform::FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_FALSE(panel.revealed());
    for (int i = 0; i < 20; ++i)
        platform::FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_TRUE(panel.revealed());
    EXPECT_TRUE(buttons.interactable());
    EXPECT_FLOAT_EQ(content.localScale().x, 1.0f);
    // Nothing here advances the reveal's tween, so it is still pending and is removed before the
    // objects it refers to go away.
    platform::Tweens::KillAll();
}

}  // namespace
}  // namespace run_end
