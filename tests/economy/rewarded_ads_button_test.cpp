/*
 * Runs RewardedAdsButton through loading, showing, finishing, skipping, failing and being
 * destroyed, against the static platform::Advertisement service. The fixture resets that service
 * around each test, and InitializeService brings it up only where a test calls it, so a test can
 * also load too early. MakeControl wires a control to its own button and to a counter owned by the
 * test, which is how rewards are observed. Results arrive on later frames, so a test must step
 * env_ after each load, show or close before it checks the outcome.
 */
#include "economy/rewarded_ads_button.h"

#include <gtest/gtest.h>

#include "platform/ads.h"
#include "platform/log.h"
#include "ui/menu_test_env.h"
#include "ui/popup_factory.h"

namespace economy {
namespace {

class RewardedAdsButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service's state is static and would carry over from test to test, so it is reset
        // here and again in TearDown.
        platform::Advertisement::Reset();
        ui::RegisterPopupTemplates();
        popups_ = platform::Handle<ui::PopupFactory>(&ui::BuildPopupLayer());
        canvas_ = &platform::GameObject::Create("Canvas").AddComponent<platform::Canvas>();
    }
    void TearDown() override { platform::Advertisement::Reset(); }

    void InitializeService() {
        auto& listener = platform::GameObject::Create("Init").AddComponent<InitListener>();
        platform::Advertisement::Initialize("game", true, listener);
        // Completion is reported on a later frame, not from inside Initialize. A failed assertion
        // here leaves this helper only; the calling test runs on with the failure recorded.
        env_.Frames(1);
        ASSERT_TRUE(platform::Advertisement::isInitialized());
    }

    /// A control with its own button and a count of the rewards it raised.
    RewardedAdsButton& MakeControl(const std::string& name, int* rewards) {
        platform::RectTransform& rect = platform::CreateUiObject(name, &canvas_->rectTransform());
        rect.gameObject().AddComponent<platform::Image>();
        auto& button = rect.gameObject().AddComponent<platform::Button>();
        // The scope stays open until the return, so the button handle and the listener are both in
        // place before it closes.
        platform::BuildScope scope;
        auto& control = rect.gameObject().AddComponent<RewardedAdsButton>();
        control.showAdButton = platform::Handle(&button);
        // The listener keeps the pointer, so the counter must outlive any moment at which the
        // control can still raise a reward.
        control.onAdComplete.Add([rewards] { ++*rewards; });
        return control;
    }

    /// Loads the control's ad, gives it the frames to become ready, and shows it.
    void LoadThenShow(RewardedAdsButton& control) {
        control.LoadAd();
        env_.Frames(2);
        control.ShowAd();
    }

    class InitListener final : public platform::Component,
                               public platform::IAdsInitializationListener {
    public:
        void OnInitializationComplete() override {}
        void OnInitializationFailed(platform::AdsInitializationError, std::string_view) override {}
    };

    // Declared first, so it is built before the ads stage and the popup handle and destroyed after
    // them.
    ui::testing::MenuEnv env_;
    platform::AdsStage ads_;
    platform::Handle<ui::PopupFactory> popups_;
    platform::Canvas* canvas_ = nullptr;
};

TEST_F(RewardedAdsButtonTest, ButtonFollowsLoadAndShowAndACompletedAdRewardsOnce) {
    InitializeService();
    int rewards = 0;
    int ready = 0;
    RewardedAdsButton& control = MakeControl("AdButton", &rewards);
    control.onAdReady.Add([&] { ++ready; });
    EXPECT_EQ(control.adUnitId(), "Rewarded_Android");
    EXPECT_FALSE(control.showAdButton->interactable());

    control.LoadAd();
    env_.Frames(2);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(control.isAdReady());
    EXPECT_TRUE(control.showAdButton->interactable());

    // The length of the ad decides between completed and skipped. At 60 frames a second the 40
    // frames below last about 0.67 s, past the 0.5 s set here, so the close counts as a completed
    // view.
    platform::Advertisement::SetTiming({.adSeconds = 0.5f});
    control.ShowAd();
    // The button goes off inside ShowAd itself, before a frame has passed.
    EXPECT_FALSE(control.showAdButton->interactable());
    env_.Frames(40);
    platform::Advertisement::CloseShowingAd();
    env_.Frames(2);
    EXPECT_EQ(rewards, 1);
    // Used up: no reload by itself, the button stays off.
    EXPECT_FALSE(control.isAdReady());
    EXPECT_FALSE(control.showAdButton->interactable());
}

TEST_F(RewardedAdsButtonTest, TheButtonIsUsableBeforeTheReadyNotificationRuns) {
    InitializeService();
    int rewards = 0;
    RewardedAdsButton& control = MakeControl("AdButton", &rewards);
    bool interactableWhenNotified = false;
    // The state is sampled inside the callback, because a check after the frames could not tell
    // which came first, the enabling or the notification. The flag starts false, so a callback
    // that does not run fails the test too.
    control.onAdReady.Add([&] { interactableWhenNotified = control.showAdButton->interactable(); });
    control.LoadAd();
    env_.Frames(2);
    EXPECT_TRUE(interactableWhenNotified);
}

TEST_F(RewardedAdsButtonTest, ASkippedAdGrantsNothing) {
    InitializeService();
    int rewards = 0;
    RewardedAdsButton& control = MakeControl("AdButton", &rewards);
    LoadThenShow(control);
    // Two frames are too few for the ad to finish, so this close is a skip.
    env_.Frames(2);
    platform::Advertisement::CloseShowingAd();
    env_.Frames(2);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedAdsButtonTest, ControlsSharingAUnitShareItsReadiness) {
    InitializeService();
    int rewardsA = 0;
    int rewardsB = 0;
    // Neither control changes its ad unit, so both stand for the same one and differ only in
    // button and counter.
    RewardedAdsButton& a = MakeControl("A", &rewardsA);
    RewardedAdsButton& b = MakeControl("B", &rewardsB);
    a.LoadAd();
    env_.Frames(2);
    // B never asked, yet the unit's advertisement is there for it too.
    EXPECT_TRUE(b.isAdReady());
    EXPECT_TRUE(b.showAdButton->interactable());

    a.ShowAd();
    // A's show uses up the shared ad; B learns of it by the next frame without a call of its own.
    env_.Frames(1);
    EXPECT_FALSE(b.isAdReady());
    EXPECT_FALSE(b.showAdButton->interactable());
    // Capturing starts after A's show, so the warning found below comes from B's attempt.
    platform::LogCapture log;
    b.ShowAd();
    env_.Frames(2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[Ads] Ad is not ready yet for Ad Unit Rewarded_Android"));
    // No failed show: no "Ad Unavailable" popup.
    EXPECT_FALSE(ui::PopupFactory::AnyOpen());
}

TEST_F(RewardedAdsButtonTest, LoadsBeforeTheServiceIsUpRetryTwiceThreeSecondsApart) {
    int rewards = 0;
    RewardedAdsButton& control = MakeControl("AdButton", &rewards);
    control.LoadAd();
    control.LoadAd();  // a second ask while the retry waits starts no second chain
    // The count rises when a retry is scheduled: 1 after the first failed load, 2 when the retry
    // at three seconds fails as well. The retry at six seconds fails without scheduling another,
    // so the count stays at 2.
    EXPECT_EQ(control.retryCount(), 1);
    // At 60 frames a second this is about 3.08 s, enough for one retry but not for two.
    env_.Frames(185);
    EXPECT_EQ(control.retryCount(), 2);
    env_.Frames(185);
    EXPECT_EQ(control.retryCount(), 2);  // given up
    EXPECT_FALSE(control.isAdReady());

    // The service comes up meanwhile: the next retry loads.
    RewardedAdsButton& late = MakeControl("Late", &rewards);
    late.LoadAd();
    InitializeService();
    env_.Frames(185);
    // A load that succeeds sets the count back to 0. This control has its own count, so the
    // exhausted retries of the first one do not matter.
    EXPECT_EQ(late.retryCount(), 0);
    EXPECT_TRUE(late.isAdReady());
}

TEST_F(RewardedAdsButtonTest, AFailedShowExplainsAndGrantsOnlyWhenAskedTo) {
    // In this mode the ad still loads and becomes ready; it is the show that fails. That matters
    // because showing an ad that is not ready opens no popup.
    platform::Advertisement::SetMode(platform::AdsMode::Fail);
    InitializeService();
    for (bool grant : {false, true}) {
        SCOPED_TRACE(grant);
        int rewards = 0;
        RewardedAdsButton& control = MakeControl("AdButton", &rewards);
        control.grantRewardOnFailure = grant;
        LoadThenShow(control);
        env_.Frames(2);
        const auto open = popups_->OpenPopups();
        ASSERT_EQ(open.size(), 1u);
        ui::Popup& popup = *open.front();
        EXPECT_EQ(popup.titleText->text(), "Ad Unavailable");
        EXPECT_EQ(popup.descriptionText->text(),
                  grant ? "Ad could not be shown at the moment. Rest assured, your reward will "
                          "still be granted."
                        : "Ad not available right now. Please try again later.");
        // Even with the grant switched on, nothing is paid while the popup is open; the reward
        // waits for its primary button.
        EXPECT_EQ(rewards, 0);
        env_.Settle();
        popup.primaryButton->Press();
        env_.Settle();
        EXPECT_EQ(rewards, grant ? 1 : 0);
        // The counter is local to this pass of the loop, so the control that holds its address is
        // removed before the next pass begins.
        platform::Destroy(control.gameObject());
        env_.Frames(1);
    }
}

TEST_F(RewardedAdsButtonTest, AControlDestroyedMidShowMissesItsReportSafely) {
    InitializeService();
    int rewards = 0;
    RewardedAdsButton& control = MakeControl("AdButton", &rewards);
    LoadThenShow(control);
    env_.Frames(1);
    platform::Destroy(control.gameObject());
    // This frame lets the destruction take effect before the ad closes, so the service has to end
    // the show with its control already gone.
    env_.Frames(1);
    platform::Advertisement::CloseShowingAd();
    env_.Frames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(platform::Advertisement::isShowing());
}

}  // namespace
}  // namespace economy
