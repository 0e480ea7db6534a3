/*
 * Tests the in-game display: health hearts, coin counter, progress bar and panel fades. The
 * widgets are driven as in play, mainly through the static events in core::Events, and then read
 * back through their texts, colours and fill values. HudTest supplies the runtime, a canvas and a
 * clean set of tweens, and the derived fixtures add the widget under test. Where a test checks
 * without running a frame, the change has to happen within the event or call itself; animated
 * values are read after enough frames have passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/game_manager.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "player/stat_manager.h"
#include "stats/stat_modifier.h"
#include "ui/coin_counter.h"
#include "ui/health_bar.h"
#include "ui/step_progress_bar.h"
#include "ui/text_format.h"
#include "ui/ui_game.h"
#include "world/ld.h"

namespace ui {
namespace {

using platform::CreateUiObject;
using platform::RectTransform;

// Tweens are shared by the whole process, so they are killed before and after each test to keep an
// unfinished one from reaching into the next.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Tweens::KillAll();
        canvas = &CreateUiObject("Canvas", nullptr);
        canvas->gameObject().AddComponent<platform::Canvas>();
    }
    void TearDown() override { platform::Tweens::KillAll(); }
    // Steps the whole frame loop by a chosen time, so animations advance by exact amounts and do
    // not depend on the clock.
    static void Frame(float dt = 1.0f / 60.0f) { platform::FrameLoop::Frame(dt); }

    platform::ScopedRuntime runtime;
    platform::TweenStage tweens;
    RectTransform* canvas = nullptr;
};

// A bar with five hearts, more than the maximums used in the tests, so hidden hearts can be
// checked too. The stats component stands apart from the bar, which hears of it through events.
class HealthBarTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        stats = &platform::GameObject::Create("Stats").AddComponent<player::StatManager>();
        RectTransform& root = CreateUiObject("Health Bar", canvas);
        bar = &root.gameObject().AddComponent<HealthBar>();
        for (int i = 0; i < 5; ++i) {
            RectTransform& heart = CreateUiObject("Heart", &root);
            // Life and Bubble exist before HealthHeart is added. Nothing here hands them over, so
            // the heart has to find them among its children.
            CreateUiObject("Life", &heart).gameObject().AddComponent<platform::Image>();
            auto& bubble =
                CreateUiObject("Bubble", &heart).gameObject().AddComponent<platform::Image>();
            bubble.type = platform::ImageType::Filled;
            bar->hearts.emplace_back(&heart.gameObject().AddComponent<HealthHeart>());
        }
    }
    // Raises the event without changing any stored health, so the bar must take the new value from
    // the event.
    void Health(int oldHealth, int newHealth) {
        core::Events::onHealth.Trigger(core::HealthInfo{oldHealth, newHealth});
    }
    /// "A" for a shown, filled heart, "o" for shown and empty, "-" for not shown.
    std::string Hearts() const {
        std::string out;
        for (const auto& handle : bar->hearts) {
            const HealthHeart* heart = handle.Get();
            out += !heart->gameObject().activeSelf() ? '-' : heart->IsActive() ? 'A' : 'o';
        }
        return out;
    }

    player::StatManager* stats = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, HeartsFollowHealthFromZeroToTheMaximum) {
    stats->InitializeStats({.maxHealth = 3.0f});
    // Building the stats is enough to set the hearts; no health event has been raised yet.
    EXPECT_EQ(Hearts(), "AAA--");
    // Indexed by the health value, from 0 to 3.
    const char* expected[] = {"ooo--", "Aoo--", "AAo--", "AAA--"};
    for (int health = 0; health <= 3; ++health) {
        Health(3, health);
        EXPECT_EQ(Hearts(), expected[health]) << health;
    }
    Health(3, 7);  // more than the maximum shows every shown heart, no more
    EXPECT_EQ(Hearts(), "AAA--");
}

// A raised maximum shows its hearts at the next health change, not only at the next rebuild.
TEST_F(HealthBarTest, ARaisedMaximumShowsItsHeartsAtTheNextChange) {
    stats->InitializeStats({.maxHealth = 3.0f});
    // Raises the maximum from 3 to 4 without raising an event, so the bar can learn of it only by
    // reading the stat again at the change below.
    stats->GetStat("maxHealth")
        ->AddModifier(
            std::make_shared<stats::StatModifier>(1.0f, "maxHealth", stats::ModifierType::Flat));
    Health(3, 4);
    EXPECT_EQ(Hearts(), "AAAA-");
}

TEST_F(HealthBarTest, TheBubbleSitsOnTheLastFilledHeart) {
    stats->InitializeStats({.maxHealth = 3.0f});
    Health(3, 1);
    bar->UpdateBubbleFill(1.7f);
    HealthHeart* first = bar->hearts[0].Get();
    EXPECT_EQ(bar->GetLastActiveHeart(), first);
    EXPECT_TRUE(first->IsBubbleShown());
    // The fill is limited to the range from 0 to 1: 1.7 becomes 1, and -0.2 below becomes 0. An
    // empty bubble still counts as shown.
    EXPECT_EQ(first->BubbleFill(), 1.0f);
    bar->UpdateBubbleFill(-0.2f);
    EXPECT_TRUE(first->IsBubbleShown());
    EXPECT_EQ(first->BubbleFill(), 0.0f);
    Health(1, 2);  // every change takes the bubble away until the shield sets it again
    EXPECT_FALSE(first->IsBubbleShown());

    Health(2, 0);
    // With no filled heart there is nowhere to put the bubble, so the update must do nothing
    // rather than fail.
    EXPECT_EQ(bar->GetLastActiveHeart(), nullptr);
    bar->UpdateBubbleFill(0.5f);
    for (const auto& heart : bar->hearts) {
        EXPECT_FALSE(heart->IsBubbleShown());
    }
}

// The stats may be built before the bar starts; it subscribed when it was created.
TEST_F(HealthBarTest, StatsBuiltBeforeTheBarStartsStillSetItsHearts) {
    stats->InitializeStats({.maxHealth = 2.0f});
    // No frame has run since the bar was created, so this result can come only from its
    // subscription.
    EXPECT_EQ(Hearts(), "AA---");
}

TEST(TextFormatTest, OnlyFormatsWithOneArgumentAreKept) {
    const struct {
        const char* format;
        bool valid;
        const char* shown;
    } cases[] = {
        {"{0}", true, "12"},       {"x{0}", true, "x12"},    {"{0} / {0}", true, "12 / 12"},
        {"{{{0}}}", true, "{12}"}, {"coins", true, "coins"}, {"{1}", false, "12"},
        {"{0:N0}", false, "12"},   {"{", false, "12"},       {"x}", false, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::IsValid(c.format), c.valid) << c.format;
        EXPECT_EQ(TextFormat::Apply(c.format, "12"), c.shown) << c.format;
    }
}

TEST_F(HudTest, ACounterShowsTheRunTotalAndEachChange) {
    auto& manager = platform::GameObject::Create("Bootables").AddComponent<core::GameManager>();
    // Set before the counter exists, so the first text shows that it reads the current total and
    // does not wait for a change.
    manager.UpdateSessionData([](core::SessionData& session) { session.set_coin(12); });
    RectTransform& rect = CreateUiObject("Coins", canvas);
    auto& text = rect.gameObject().AddComponent<platform::Text>();
    {
        // The format has to be in place before the counter starts, which happens as the scope
        // ends.
        platform::BuildScope scope;
        rect.gameObject().AddComponent<CoinCounter>().textFormat = "x{0}";
    }
    EXPECT_EQ(text.text(), "x12");
    // Adds 3 to the 12 of the session; the text follows without a frame in between.
    core::GameManager::Session().AddCoin(3);
    EXPECT_EQ(text.text(), "x15");
}

TEST_F(HudTest, ACounterWithABadFormatFallsBackToTheValue) {
    // Opened before the scope, since the format is checked and reported when the counter starts.
    platform::LogCapture log;
    RectTransform& rect = CreateUiObject("Coins", canvas);
    auto& text = rect.gameObject().AddComponent<platform::Text>();
    CoinCounter* counter = nullptr;
    {
        platform::BuildScope scope;
        counter = &rect.gameObject().AddComponent<CoinCounter>();
        counter->textFormat = "{0} of {1}";
    }
    // The rejected format is replaced in the field itself, so later changes use the plain value
    // too.
    EXPECT_EQ(counter->textFormat, "{0}");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "{0} of {1}"));
    core::Events::onCoin.Trigger(7);
    EXPECT_EQ(text.text(), "7");
}

// Sets up a bar with three dots over a biome that begins at step 100. The expected values are
// worked out from the biome's size, so they hold for whatever size the world data gives.
class ProgressTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The world data is static: it is reset first, and then the start is moved, which the
        // reset would otherwise undo.
        world::LD::ResetAll();
        world::LD::biomeStart = 100;
        RectTransform& rect = CreateUiObject("Progress", canvas);
        slider = &rect.gameObject().AddComponent<platform::Slider>();
        bar = &rect.gameObject().AddComponent<StepProgressBar>();
        bar->progressBar = platform::Handle<platform::Slider>(slider);
        for (int i = 0; i < 3; ++i) {
            bar->dots.emplace_back(
                &CreateUiObject("Dot", &rect).gameObject().AddComponent<platform::Image>());
        }
        Frame();  // starts: reset
        size = world::LD::biomeSize();
        // The tests divide by the size. A fatal failure here also keeps the test body from
        // running.
        ASSERT_GT(size, 0);
    }
    // 40 frames of 1/60 s are about 0.67 s, time for the bar and the dots to finish moving.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            Frame();
        }
    }
    platform::Slider* slider = nullptr;
    StepProgressBar* bar = nullptr;
    int size = 0;
};

TEST_F(ProgressTest, TheBarWaitsForTheCheckpointThenFollowsTheSteps) {
    EXPECT_EQ(bar->dots[0]->color(), platform::Color::White());
    EXPECT_EQ(bar->dots[1]->color(), StepProgressBar::dimmedDotColor);
    // A quarter of the way into the biome, but the bar must not move before the checkpoint.
    core::Events::onStep.Trigger(100 + size / 4);
    Settle();
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(bar->checkpointReached());

    core::Events::onCheckpointReached.Trigger();
    Settle();
    // Reaching the checkpoint puts the bar at half although the last step was only at a quarter.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);
    EXPECT_EQ(bar->dots[1]->color(), platform::Color::White());
    // The dot must be back at its normal size once it has lit up.
    EXPECT_EQ(bar->dots[1]->rectTransform().localScale(), (platform::Vec2{1.0f, 1.0f}));

    core::Events::onStep.Trigger(100 + size * 3 / 4);
    Settle();
    // Past the checkpoint the bar shows the step's real share again. The integer division repeats
    // the one in the event above, so a size not divisible by 4 still matches.
    EXPECT_NEAR(slider->value(), static_cast<float>(size * 3 / 4) / size, 1e-5f);

    core::Events::onStep.Trigger(100 + size + 5);
    Settle();
    EXPECT_EQ(slider->value(), 1.0f);
    // The slider stops at 1, while the target keeps the true ratio beyond the end.
    EXPECT_NEAR(bar->targetProgress(), static_cast<float>(size + 5) / size, 1e-5f);

    core::Events::onSafezoneReached.Trigger();
    core::Events::onRewardGranted.Trigger();
    // Read without settling: the reset for the next biome is immediate and not animated back.
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(bar->checkpointReached());
    EXPECT_EQ(bar->dots[2]->color(), StepProgressBar::dimmedDotColor);
}

// Records the panel events as words in the order they arrive. A notice for some other panel is
// stored as "?", so it shows up as a mismatch.
class UIGameTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        game = &canvas->gameObject().AddComponent<UIGame>();
        panel = &CreateUiObject("HUD", canvas).gameObject().AddComponent<platform::CanvasGroup>();
        // The counter's address serves only as a key that tells this listener from the other two
        // of the same owner; its value is not used.
        core::Events::onPanelShow.Add(this, &shows, [this](core::PanelHandle p) {
            events.push_back(p == panel ? "show" : "?");
        });
        core::Events::onPanelShown.Add(this, &shown, [this](core::PanelHandle p) {
            events.push_back(p == panel ? "shown" : "?");
        });
        core::Events::onPanelHidden.Add(this, &hidden, [this](core::PanelHandle p) {
            events.push_back(p == panel ? "hidden" : "?");
        });
    }
    void TearDown() override {
        // The events outlive the test and the listeners capture this, so each is removed with the
        // same owner and key it was added with.
        core::Events::onPanelShow.Remove(this, &shows);
        core::Events::onPanelShown.Remove(this, &shown);
        core::Events::onPanelHidden.Remove(this, &hidden);
        HudTest::TearDown();
    }
    UIGame* game = nullptr;
    platform::CanvasGroup* panel = nullptr;
    std::vector<std::string> events;
    int shows = 0, shown = 0, hidden = 0;
};

TEST_F(UIGameTest, AnInstantShowIsCompleteBeforeTheCallReturns) {
    // Starts from the opposite state, so that both settings below must come from ShowPanel.
    panel->SetAlpha(0.0f);
    panel->SetInteractable(false);
    // A duration of zero finishes inside the call, and both notices arrive in order without a
    // frame.
    game->ShowPanel(*panel, 0.0f);
    EXPECT_EQ(panel->alpha(), 1.0f);
    EXPECT_TRUE(panel->interactable());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "shown"}));
}

TEST_F(UIGameTest, ACallersCompletionReplacesTheDefaultNotice) {
    bool done = false;
    game->HidePanel(*panel, 0.5f, [&] { done = true; });
    // Game time stands still, yet the two frames of 0.25 s must complete the 0.5 s fade: panels
    // run on unscaled time.
    platform::Time::SetTimeScale(0.0f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(events.empty());
    // Without a callback the default notice is raised again, even though the panel is already
    // hidden.
    game->HidePanel(*panel, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
}

}  // namespace
}  // namespace ui
