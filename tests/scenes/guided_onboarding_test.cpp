// The menu's authored guided steps, played by the bot in the assembled Menu scene.
#include "scenes/guided_onboarding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/core_test_env.h"
#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "platform/ui.h"
#include "scenes/menu_assembly.h"
#include "ui/menu_autoplay.h"
#include "ui/menu_test_env.h"
#include "ui/popup_factory.h"

namespace scenes {
namespace {

using platform::RectTransform;

// Replaces the guide's two phase hooks, so a test decides which phase runs and sees its completion
// directly. Assemble comes first, then any change to coins or items, then PlayPhase.
class GuidedOnboardingTest : public ::testing::Test {
protected:
    void Assemble(platform::Vec2 screen = {1080.0f, 1920.0f},
                  std::vector<std::string> completedPhases = {}) {
        platform::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Keeps the screen's shape at a width of 360: a height of 2340 for 1080 gives 360 * 2340 /
        // 1080 = 780.
        platform::UiScreen::SetFramebufferSize({360.0f, 360.0f * screen.y / screen.x});
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
        // Set before the menu is assembled, because the completed phases decide whether the
        // journey button is shown.
        core::GameManager::Data().completedPhases = std::move(completedPhases);
        ui::RegisterPopupTemplates();
        RegisterMenuTemplates();
        {
            platform::BuildScope scope;
            objects_ = AssembleMenu({.autoplay = true, .intro = false});
        }
        guide_ = objects_.guide.Get();
        ASSERT_NE(guide_, nullptr);
        // No phase qualifies until PlayPhase fills qualified_, which leaves a test time to set
        // balances first. The completion is collected in completed_ instead of going through the
        // guide's usual hook. Both lambdas point back to the fixture.
        guide_->qualifiedPhase = [this] { return qualified_; };
        guide_->markPhaseCompleted = [this](const std::string& id) { completed_.push_back(id); };
        bot_ = platform::FindObjectOfType<ui::MenuAutoplay>();
        ASSERT_NE(bot_, nullptr);
    }

    // Plays until the phase is recorded or the bot has left for a run; checks on every frame
    // that the guide's tooltip and hand stay on screen.
    void PlayPhase(const std::string& phase) {
        qualified_ = phase;
        // The condition doubles as the per-frame hook: it inspects the guide before it asks
        // whether the phase is done.
        const int frames = env_.FramesUntil(
            [&] {
                CheckOnScreen();
                return !completed_.empty();
            },
            3000);
        // Running out of frames leaves the list empty and fails here too, as does a different or
        // repeated phase.
        ASSERT_EQ(completed_, std::vector<std::string>{phase}) << "after " << frames << " frames";
    }
    // Examines each step once, on the first frame its trigger is armed, and remembers its id so
    // that later frames of the same step are skipped. The ids gathered in seen_ are the order of
    // steps that the tests compare.
    void CheckOnScreen() {
        const onboarding::OnboardStep* step = guide_->CurrentStep();
        const onboarding::OnboardUIHandler* handler = guide_->uiHandler.Get();
        if (step == nullptr || handler == nullptr || step->stepId == lastChecked_) {
            return;
        }
        // Returns before the id is remembered, so an unarmed step is looked at again on the next
        // frame.
        if (!guide_->isTriggerArmed()) {
            return;
        }
        lastChecked_ = step->stepId;
        seen_.push_back(step->stepId);
        EXPECT_EQ(platform::StateReport::Build()["onboarding"]["step"], guide_->currentStepIndex());
        const platform::Rect screen{0.0f, 0.0f, platform::UiScreen::Size().x,
                                    platform::UiScreen::Size().y};
        for (RectTransform* element : {handler->tooltip.Get(), handler->pointer.Get()}) {
            // A step may do without a tooltip or a hand; hidden ones have no position worth
            // checking.
            if (element == nullptr || !element->gameObject().activeInHierarchy()) {
                continue;
            }
            const platform::Rect r = element->worldRect();
            // Two opposite corners are enough, because a rectangle with both inside the screen
            // lies wholly within it.
            EXPECT_TRUE(screen.Contains({r.x, r.y}) &&
                        screen.Contains({r.x + r.width, r.y + r.height}))
                << step->stepId << ": " << element->name() << " leaves the screen";
        }
    }

    core::testing::DataFolderEnv data_;
    ui::testing::MenuEnv env_;
    MenuObjects objects_;
    // Points into the assembled scene, which owns the guide and the bot.
    onboarding::OnboardManager* guide_ = nullptr;
    ui::MenuAutoplay* bot_ = nullptr;
    std::optional<std::string> qualified_;
    std::vector<std::string> completed_;
    std::vector<std::string> seen_;
    std::string lastChecked_;
};

// The parameter is the screen height for a width of 1080.
class GuidedPurchaseTest : public GuidedOnboardingTest,
                           public ::testing::WithParamInterface<float> {};

TEST_P(GuidedPurchaseTest, ThePurchasePhaseBuysAndEquipsTheBlade) {
    Assemble({1080.0f, GetParam()});
    // The blade costs 250, as the refund test shows, so with 40 coins the gift has to add 210 and
    // the purchase ends at exactly 0.
    core::GameManager::Data().totalCoins = 40;
    PlayPhase("phase-purchase");

    economy::InventoryManager& inventory = *economy::InventoryManager::Instance();
    EXPECT_TRUE(inventory.IsItemPurchased("bronzeblade"));
    EXPECT_EQ(inventory.GetEquippedWeapon(), "bronzeblade");
    EXPECT_EQ(core::GameManager::Data().totalCoins, 0) << "the gift paid only the shortfall";
    EXPECT_EQ(seen_,
              (std::vector<std::string>{"step0-shop", "step1-blade", "step2-popup", "step3-back",
                                        "step4-gear", "step5-equip", "step6-home"}));
    EXPECT_EQ(bot_->guidedTaps(), 7) << "one tap a step";
}

// The phone's own shape and a taller one (360 x 780 framebuffer pixels).
INSTANTIATE_TEST_SUITE_P(Screens, GuidedPurchaseTest, ::testing::Values(1920.0f, 2340.0f));

TEST_F(GuidedOnboardingTest, APurchasePhaseStartedAgainRefundsTheEarlierBlade) {
    Assemble();
    core::StoreData& data = core::GameManager::Data();
    data.totalCoins = 600;
    economy::InventoryManager& inventory = *economy::InventoryManager::Instance();
    ASSERT_TRUE(inventory.AddItem("bronzeblade", 1));
    ASSERT_TRUE(inventory.EquipItem("bronzeblade"));
    ASSERT_EQ(data.totalCoins, 350);
    PlayPhase("phase-purchase");
    // The refund lifts 350 back to 600, and buying again takes 250. A missing refund would end at
    // 100, and a needless gift above 350.
    EXPECT_EQ(data.totalCoins, 350) << "refunded, then bought again: no gift, nothing lost";
    EXPECT_EQ(inventory.GetEquippedWeapon(), "bronzeblade");
}

TEST_F(GuidedOnboardingTest, TheJourneyPhaseShowsTheShardsAndLeadsBack) {
    // The journey's button shows only from the phase that introduces it.
    Assemble({1080.0f, 1920.0f}, {"phase-purchase"});
    PlayPhase("phase-journey");
    EXPECT_EQ(seen_, (std::vector<std::string>{"step0-journey", "step1-shards", "step2-home"}));
    // The last step has to close the journey page, leaving home on top of the menu.
    EXPECT_EQ(objects_.menu->Top(), objects_.home.Get());
}

// A guided step that never offers anything to tap: where it points (a spot of the home page,
// or of the shop opened by the phase's first, real, step) and whether a greyed-out button
// stands there.
struct StuckCase {
    const char* name;
    bool onShop;
    bool greyedButton;
};

class StuckGuideTest : public GuidedOnboardingTest,
                       public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckGuideTest, TheBotGivesUpOnAStepWithNothingToTapAndPlaysOn) {
    const StuckCase& c = GetParam();
    Assemble();
    const platform::Handle<ui::Page>& page = c.onShop ? objects_.shop : objects_.home;
    RectTransform& spot = platform::CreateUiObject("Nothing", page->GetComponent<RectTransform>());
    spot.SetSizeDelta({200.0f, 100.0f});
    if (c.greyedButton) {
        spot.gameObject().AddComponent<platform::Image>();
        spot.gameObject().AddComponent<platform::Button>().SetInteractable(false);
    }
    onboarding::OnboardStep stuck;
    stuck.stepId = "step-nothing";
    stuck.message = "Nothing here to tap.";
    stuck.targetElement = platform::Handle<RectTransform>(&spot);
    std::vector<onboarding::OnboardStep> steps;
    if (c.onShop) {
        steps.push_back(guide_->phases.front().steps.front());
    }
    steps.push_back(stuck);
    guide_->phases = {{"phase-purchase", steps}};
    bot_->guideGiveUpFrames = 300;

    int presses = 0;
    const ui::Page* topAtPress = nullptr;
    bot_->playButton->onClick.AddListener([&] {
        ++presses;
        topAtPress = objects_.menu->Top();
    });
    platform::LogCapture log;
    qualified_ = "phase-purchase";
    const int frames = env_.FramesUntil([&] { return presses > 0; }, 3000);
    ASSERT_EQ(presses, 1) << "the bot never left the guide";
    EXPECT_GE(frames, 300) << "it followed the guide first";
    EXPECT_TRUE(bot_->gaveUpOnGuide());
    EXPECT_EQ(bot_->guidedTaps(), c.onShop ? 1 : 0);
    EXPECT_EQ(topAtPress, objects_.home.Get()) << "backed out to the home page first";
    EXPECT_TRUE(completed_.empty()) << "giving up completes nothing";

    env_.Frames(120);
    int warnings = 0;
    for (const auto& entry : log.Entries()) {
        warnings += entry.level == platform::LogLevel::Warning &&
                    entry.message.find("[Autoplay]") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'step-nothing'"));
}

INSTANTIATE_TEST_SUITE_P(Steps, StuckGuideTest,
                         ::testing::Values(StuckCase{"OnHome", false, false},
                                           StuckCase{"OnShop", true, false},
                                           StuckCase{"GreyedOnHome", false, true},
                                           StuckCase{"GreyedOnShop", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each parameter pairs the phases already completed with whether the button should be shown.
class JourneyButtonTest
    : public GuidedOnboardingTest,
      public ::testing::WithParamInterface<std::pair<std::vector<std::string>, bool>> {};

TEST_P(JourneyButtonTest, TheJourneyButtonShowsFromThePhaseThatIntroducesIt) {
    Assemble({1080.0f, 1920.0f}, GetParam().first);
    env_.Frames(2);
    platform::GameObject* button =
        objects_.home->gameObject().transform().Find("Nav/JourneyButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeSelf(), GetParam().second);
}

// A new player does not see the button. Either completed phase is enough on its own, so a save
// that lists the journey phase without the purchase one still shows it.
INSTANTIATE_TEST_SUITE_P(
    Phases, JourneyButtonTest,
    ::testing::Values(std::pair{std::vector<std::string>{}, false},
                      std::pair{std::vector<std::string>{"phase-purchase"}, true},
                      std::pair{std::vector<std::string>{"phase-purchase", "phase-journey"}, true},
                      std::pair{std::vector<std::string>{"phase-journey"}, true}));

}  // namespace
}  // namespace scenes
