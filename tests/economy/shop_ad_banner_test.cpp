/*
 * Runs the shop banner and the gift panel against a simulated ad service, a clock pinned to one
 * moment and a real save folder. A test sets the ad mode and any earlier watch stamp first, then
 * starts the service, builds the banner and steps frames so that loading, showing and closing can
 * happen. Results are read from the live game data, the cached stamp, the stored preferences and
 * the save file, so a grant that was never saved shows up. The ad service and the stamp cache are
 * static, so the fixture resets both before and after a test.
 */
#include "economy/shop_ad_banner.h"

#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "economy/claim_reward_handler.h"
#include "economy/time_gated_store.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "ui/menu_game_env.h"
#include "ui/popup_factory.h"

namespace economy {
namespace {

using namespace std::chrono_literals;

const platform::UtcTime kNow = *platform::MakeUtcTime(2026, 12, 24, 12, 0, 0);

// Initialization needs a listener, but the tests look at the banner's state instead, so both
// callbacks are empty.
class InitListener final : public platform::Component, public platform::IAdsInitializationListener {
public:
    void OnInitializationComplete() override {}
    void OnInitializationFailed(platform::AdsInitializationError, std::string_view) override {}
};

class ShopAdBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeGatedStore::ResetCache();
        platform::Advertisement::Reset();
        canvas_ = &platform::GameObject::Create("Canvas").AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        platform::Advertisement::Reset();
        TimeGatedStore::ResetCache();
    }

    // Tests that pick an ad mode do so before calling this.
    void InitializeService() {
        auto& listener = platform::GameObject::Create("Init").AddComponent<InitListener>();
        platform::Advertisement::Initialize("game", true, listener);
        env_.Frames(1);
    }

    // Builds the banner by hand: a button with image and label under a panel that carries both the
    // ad component and the banner.
    ShopAdBanner& MakeBanner() {
        platform::RectTransform& rect =
            platform::CreateUiObject("Banner", &canvas_->rectTransform());
        platform::RectTransform& buttonRect = platform::CreateUiObject("Watch", &rect);
        auto& image = buttonRect.gameObject().AddComponent<platform::Image>();
        image.SetColor({1.0f, 0.8f, 0.4f, 1.0f});
        auto& button = buttonRect.gameObject().AddComponent<platform::Button>();
        platform::RectTransform& label = platform::CreateUiObject("Label", &buttonRect);
        auto& text = label.gameObject().AddComponent<platform::Text>();
        // Lives until the return, so the handles below are all set before the scope ends.
        platform::BuildScope scope;
        auto& ad = rect.gameObject().AddComponent<RewardedAdsButton>();
        auto& banner = rect.gameObject().AddComponent<ShopAdBanner>();
        banner.rewardedAd = platform::Handle(&ad);
        banner.watchButton = platform::Handle(&button);
        banner.buttonImage = platform::Handle(&image);
        banner.buttonText = platform::Handle(&text);
        return banner;
    }

    // The stamp in the cache, which can differ from the stored one until the data is saved.
    std::string Stamp() const { return TimeGatedStore::GetData().lastAdWatchTime; }
    /// The stamp as a new launch would read it.
    std::string StoredStamp() const {
        return TimeGatedClaims::FromJson(platform::Preferences::GetString(TimeGatedStore::Key))
            .lastAdWatchTime;
    }
    // Reads the file rather than the live data. A missing field gives -1, so it cannot pass for a
    // balance of zero.
    int SavedCoins() const {
        return nlohmann::json::parse(env_.folder.Read("game.dat")).value("totalCoins", -1);
    }

    // Declared first because popups_ below binds to a member of it; it also outlives the ad stage
    // and the clock, as members are destroyed in reverse order.
    ui::testing::MenuGameEnv env_;
    platform::AdsStage ads_;
    platform::ScopedClock clock_{kNow};
    platform::Handle<ui::PopupFactory>& popups_ = env_.popups;
    platform::Canvas* canvas_ = nullptr;
};

TEST_F(ShopAdBannerTest, AWatchedAdGrantsCoinsSavedAtOnceAndStartsTheCountdown) {
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    env_.Frames(3);
    ASSERT_TRUE(banner.watchButton->interactable());
    EXPECT_EQ(banner.buttonText->text(), "WATCH AD");

    platform::Advertisement::SetTiming({.adSeconds = 0.2f});
    banner.watchButton->Press();
    // The stamp is already stored at the press, before the ad has finished, so quitting midway
    // would not avoid the cooldown.
    EXPECT_EQ(StoredStamp(), platform::FormatRoundTrip(kNow));
    env_.Frames(30);
    platform::Advertisement::CloseShowingAd();
    env_.Frames(3);
    EXPECT_EQ(core::GameManager::Data().totalCoins, 20);
    EXPECT_EQ(SavedCoins(), 20);
    EXPECT_TRUE(banner.onCooldown());
    EXPECT_TRUE(banner.countdownRunning());
    EXPECT_FALSE(banner.watchButton->interactable());
    // The cooldown lasts 21 hours, and the pinned clock has not moved since the stamp, so all of
    // it is left.
    EXPECT_EQ(banner.buttonText->text(), "21h 0m");
    // Half of the red, green and blue given in MakeBanner, with alpha unchanged: 0.8 becomes 0.4.
    EXPECT_EQ(banner.buttonImage->color(), (platform::Color{0.5f, 0.4f, 0.2f, 1.0f}));
}

TEST_F(ShopAdBannerTest, ASkippedAdGrantsNothingButTheCooldownStarts) {
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    env_.Frames(3);
    banner.watchButton->Press();
    env_.Frames(2);
    // Closed after only two frames, so the ad counts as skipped: no coins, yet the stamp from the
    // press stays.
    platform::Advertisement::CloseShowingAd();
    env_.Frames(3);
    EXPECT_EQ(core::GameManager::Data().totalCoins, 0);
    EXPECT_EQ(StoredStamp(), platform::FormatRoundTrip(kNow));
    EXPECT_TRUE(banner.onCooldown());
}

TEST_F(ShopAdBannerTest, AFailedShowPutsTheOldStampBack) {
    platform::Advertisement::SetMode(platform::AdsMode::Fail);
    // 22 hours is one hour past the cooldown, so the button works, and a non-empty old stamp tells
    // restoring it apart from clearing it.
    const std::string old = platform::FormatRoundTrip(kNow - 22h);
    TimeGatedStore::GetData().lastAdWatchTime = old;
    TimeGatedStore::SaveData();
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    env_.Frames(3);
    banner.watchButton->Press();
    env_.Frames(3);
    EXPECT_EQ(Stamp(), old);
    EXPECT_EQ(StoredStamp(), old);
    EXPECT_FALSE(banner.onCooldown());
    EXPECT_EQ(core::GameManager::Data().totalCoins, 0);
    ASSERT_EQ(popups_->OpenPopups().size(), 1u);
    EXPECT_EQ(popups_->OpenPopups().front()->titleText->text(), "Ad Unavailable");
}

TEST_F(ShopAdBannerTest, ARewardGrantedOnFailureStartsTheCooldown) {
    platform::Advertisement::SetMode(platform::AdsMode::Fail);
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    banner.rewardedAd->grantRewardOnFailure = true;
    env_.Frames(3);
    banner.watchButton->Press();
    env_.Frames(3);
    // The failure has put the empty stamp back; the cooldown starts only once the popup's button
    // grants the reward.
    EXPECT_EQ(Stamp(), "");
    env_.Settle();
    popups_->OpenPopups().front()->primaryButton->Press();
    env_.Settle();
    EXPECT_EQ(core::GameManager::Data().totalCoins, 20);
    EXPECT_EQ(StoredStamp(), platform::FormatRoundTrip(kNow));
}

TEST_F(ShopAdBannerTest, NoAdReadyMeansNoStampAndANotice) {
    platform::Advertisement::SetMode(platform::AdsMode::NoFill);
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    env_.Frames(3);
    EXPECT_FALSE(banner.watchButton->interactable());
    // Called directly because the button is off and a press would not get this far.
    banner.Watch();
    env_.Frames(2);
    EXPECT_EQ(Stamp(), "");
    // Not even an empty record was written.
    EXPECT_FALSE(platform::Preferences::HasKey(TimeGatedStore::Key));
    ASSERT_EQ(popups_->OpenPopups().size(), 1u);
    EXPECT_EQ(popups_->OpenPopups().front()->titleText->text(), "Ad Not Ready");
}

TEST_F(ShopAdBannerTest, DuringTheCooldownALoadedAdLeavesTheButtonOffAndCounting) {
    // 21h less the 19h 30m already gone leaves the 1h 30m expected below. Only the cache is set
    // here, with no save.
    TimeGatedStore::GetData().lastAdWatchTime = platform::FormatRoundTrip(kNow - 19h - 30min);
    InitializeService();
    ShopAdBanner& banner = MakeBanner();
    env_.Frames(5);
    ASSERT_TRUE(banner.rewardedAd->isAdReady());
    EXPECT_FALSE(banner.watchButton->interactable());
    EXPECT_EQ(banner.buttonText->text(), "1h 30m");
    banner.watchButton->Press();
    EXPECT_FALSE(platform::Advertisement::isShowing());

    // The countdown ends by itself, and the banner offers the advertisement again.
    clock_.Advance(1h + 29min + 58s);
    // Frames refresh the label but do not move the pinned clock: 1h 30m less 1h 29m 58s leaves two
    // seconds however many frames run.
    env_.Frames(70);
    EXPECT_EQ(banner.buttonText->text(), "00:02");
    // Three seconds past the end, so the countdown has to stop at an overshoot, not just at
    // exactly zero.
    clock_.Advance(5s);
    env_.Frames(70);
    EXPECT_FALSE(banner.countdownRunning());
    EXPECT_EQ(banner.buttonText->text(), "WATCH AD");
    EXPECT_TRUE(banner.watchButton->interactable());
}

class GiftPanelTest : public ShopAdBannerTest {
protected:
    // Without a group the handle is built from null, which covers a panel that has no canvas group
    // to fade.
    ClaimRewardHandler& MakeGift(bool withGroup) {
        platform::RectTransform& rect = platform::CreateUiObject("Gift", &canvas_->rectTransform());
        rect.gameObject().AddComponent<platform::Image>();
        auto& button = rect.gameObject().AddComponent<platform::Button>();
        platform::CanvasGroup* group =
            withGroup ? &rect.gameObject().AddComponent<platform::CanvasGroup>() : nullptr;
        platform::BuildScope scope;
        auto& gift = rect.gameObject().AddComponent<ClaimRewardHandler>();
        gift.touchableButton = platform::Handle(&button);
        gift.canvasGroup = platform::Handle(group);
        return gift;
    }
};

TEST_F(GiftPanelTest, EachShowGrantsOnceAndTheCoinsAreSaved) {
    for (bool withGroup : {true, false}) {
        SCOPED_TRACE(withGroup);
        // The game data outlives a round, so the second one would otherwise start from 80.
        core::GameManager::Data().totalCoins = 0;
        ClaimRewardHandler& gift = MakeGift(withGroup);
        env_.Frames(1);
        gift.touchableButton->Press();
        EXPECT_EQ(core::GameManager::Data().totalCoins, 0) << "not shown yet";
        gift.Show();
        if (withGroup) {
            EXPECT_EQ(gift.canvasGroup->alpha(), 1.0f);
        }
        gift.touchableButton->Press();
        // The first press hides the panel, so this one must add nothing: the total stays at 40.
        gift.touchableButton->Press();
        EXPECT_EQ(core::GameManager::Data().totalCoins, 40);
        EXPECT_EQ(SavedCoins(), 40);
        EXPECT_FALSE(gift.shown());
        gift.Show();
        // Granting by direct call pays the same 40 as a press, once the panel is shown again.
        gift.GrantReward();
        EXPECT_EQ(core::GameManager::Data().totalCoins, 80);
        platform::Destroy(gift.gameObject());
        env_.Frames(1);
    }
}

}  // namespace
}  // namespace economy
