/*
 * Drives the simulated advertisement service through initialization, loading, showing and closing,
 * and checks what it reports to its listeners. Calls change some state at once, but reports arrive
 * on a later frame, so the tests alternate between a call and one or more FrameLoop frames. A
 * Recorder component turns each report into a line of text that can be compared. The service is
 * static and shared by the tests, so the fixture resets it before and after each one.
 */
#include "platform/ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/frame.h"
#include "platform/sprite_assets.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace platform {
namespace {

// Records every report it receives, in order, as text.
class Recorder final : public Component,
                       public IAdsInitializationListener,
                       public IAdsLoadListener,
                       public IAdsShowListener {
public:
    // Kept in order of arrival. The helpers below clear it, so a test sees only the reports that
    // follow its own steps.
    std::vector<std::string> reports;

    void OnInitializationComplete() override { reports.push_back("init"); }
    // The free-text message is ignored and only the error's name is recorded, so the tests do not
    // depend on wording.
    void OnInitializationFailed(AdsInitializationError error, std::string_view) override {
        reports.push_back("init failed " + std::string(ToString(error)));
    }
    void OnAdsAdLoaded(std::string_view unit) override {
        reports.push_back("loaded " + std::string(unit));
    }
    void OnAdsFailedToLoad(std::string_view unit, AdsLoadError error, std::string_view) override {
        reports.push_back("load failed " + std::string(unit) + " " + std::string(ToString(error)));
    }
    void OnAdsShowFailure(std::string_view unit, AdsShowError error, std::string_view) override {
        reports.push_back("show failed " + std::string(unit) + " " + std::string(ToString(error)));
    }
    void OnAdsShowStart(std::string_view unit) override {
        reports.push_back("start " + std::string(unit));
    }
    void OnAdsShowClick(std::string_view unit) override {
        reports.push_back("click " + std::string(unit));
    }
    void OnAdsShowComplete(std::string_view unit, AdsShowCompletionState state) override {
        reports.push_back("complete " + std::string(unit) + " " + std::string(ToString(state)));
    }
};

constexpr std::string_view kAndroid = Advertisement::kRewardedAndroid;
constexpr std::string_view kIOS = Advertisement::kRewardedIOS;

// Members are built in declaration order and destroyed in reverse, so the runtime exists before
// the ads stage and outlives it. TearDown runs while both are still alive.
class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Advertisement::Reset();
        // The panel paints in the house palette.
        Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
        Screen::SetSize(1080, 1920);
        UiScreen::SetFramebufferSize({360, 640});
        // The pointer does not own the component. It belongs to its GameObject and is dead once
        // that object is destroyed.
        recorder = &GameObject::Create("Listener").AddComponent<Recorder>();
    }
    void TearDown() override {
        Advertisement::Reset();
        Sprites::SetRoot("assets");
    }

    // With the default step, 60 frames make one second.
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            FrameLoop::Frame(dt);
    }
    // Leaves the service initialized and the report list empty. The one frame is needed because
    // initialization finishes only on a later frame. A failed ASSERT here returns from this
    // helper, not from the calling test.
    void Initialize() {
        Advertisement::Initialize("game", true, *recorder);
        Frames(1);
        ASSERT_TRUE(Advertisement::isInitialized());
        recorder->reports.clear();
    }
    // Needs Initialize first. The loaded report is checked through IsReady and then cleared, so
    // the caller starts with an empty list.
    void LoadAndroid() {
        Advertisement::Load(kAndroid, *recorder);
        Frames(1);
        ASSERT_TRUE(Advertisement::IsReady(kAndroid));
        recorder->reports.clear();
    }

    ScopedRuntime runtime_;
    AdsStage stage_;
    Recorder* recorder = nullptr;
};

TEST_F(AdvertisementTest, ReportsComeOnALaterFrameNeverInsideTheCall) {
    Advertisement::Initialize("game", true, *recorder);
    // Nothing may have changed yet: a listener called from inside Initialize would run before the
    // caller has finished its own setup.
    EXPECT_TRUE(recorder->reports.empty());
    EXPECT_FALSE(Advertisement::isInitialized());
    Frames(1);
    EXPECT_EQ(recorder->reports, (std::vector<std::string>{"init"}));
    EXPECT_EQ(Advertisement::gameId(), "game");
    EXPECT_TRUE(Advertisement::testMode());

    Advertisement::Load(kAndroid, *recorder);
    EXPECT_FALSE(Advertisement::IsReady(kAndroid));
    Frames(1);
    EXPECT_EQ(recorder->reports.back(), "loaded Rewarded_Android");
    // Readiness belongs to the unit asked for; the other unit holds nothing.
    EXPECT_TRUE(Advertisement::IsReady(kAndroid));
    EXPECT_FALSE(Advertisement::IsReady(kIOS));
}

TEST_F(AdvertisementTest, AShowUsesTheUnitsAdvertisementUpAndClosingEarlySkips) {
    Initialize();
    LoadAndroid();
    // A second load while one waits keeps one advertisement in the unit.
    Advertisement::Load(kAndroid, *recorder);
    Frames(1);
    recorder->reports.clear();

    // Show takes the advertisement out of the unit and puts the panel up before it returns. Only
    // the start report waits for the next frame.
    Advertisement::Show(kAndroid, *recorder);
    EXPECT_FALSE(Advertisement::IsReady(kAndroid));
    EXPECT_TRUE(Advertisement::isShowing());
    ASSERT_NE(GameObject::Find("TestAdvertisement"), nullptr);
    Frames(1);
    EXPECT_EQ(recorder->reports, (std::vector<std::string>{"start Rewarded_Android"}));

    // Closing ends the showing state at once, while the completion report and the removal of the
    // panel are checked after a frame. No time limit was reached, so the state is SKIPPED.
    Advertisement::CloseShowingAd();
    EXPECT_FALSE(Advertisement::isShowing());
    Frames(1);
    EXPECT_EQ(recorder->reports.back(), "complete Rewarded_Android SKIPPED");
    EXPECT_EQ(GameObject::Find("TestAdvertisement"), nullptr);

    // Used up: showing again without a load fails.
    Advertisement::Show(kAndroid, *recorder);
    Frames(1);
    EXPECT_EQ(recorder->reports.back(), "show failed Rewarded_Android NOT_READY");
}

TEST_F(AdvertisementTest, WatchedToTheEndCompletesThroughTheCloseButton) {
    // Shortens the advertisement to one second, so that the 70 frames below, about 1.17 seconds,
    // run past its end.
    Advertisement::SetTiming({.adSeconds = 1.0f});
    Initialize();
    LoadAndroid();
    Advertisement::Show(kAndroid, *recorder);
    // Real time counts, so a paused game still plays the advertisement.
    Time::SetTimeScale(0.0f);
    Frames(70);
    Time::SetTimeScale(1.0f);
    std::string error;
    // TapPoint gives no point and fills error when the button cannot be tapped, so this also
    // checks that the close button is reachable once the time is up.
    auto close = UiElementFinder::TapPoint("TestAdvertisement/TestAdCloseButton", error);
    ASSERT_TRUE(close) << error;
    auto* button = UiElementFinder::Find("TestAdCloseButton")->gameObject().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // Presses the button directly instead of sending a tap, so the result depends on the button's
    // handler and not on input routing.
    button->Press();
    Frames(1);
    EXPECT_EQ(recorder->reports.back(), "complete Rewarded_Android COMPLETED");
}

TEST_F(AdvertisementTest, ModesAndMisuseGiveTheirFailures) {
    struct Case {
        AdsMode mode;
        bool load;
        std::string_view unit;
        bool secondShow;
        std::string expected;
    };
    const Case cases[] = {
        {AdsMode::NoFill, true, kAndroid, false, "load failed Rewarded_Android NO_FILL"},
        {AdsMode::Fail, true, kAndroid, false, "show failed Rewarded_Android INTERNAL_ERROR"},
        {AdsMode::Fill, true, "Banner", false, "load failed Banner INVALID_ARGUMENT"},
        {AdsMode::Fill, false, kIOS, false, "show failed Rewarded_iOS NOT_READY"},
        {AdsMode::Fill, true, kAndroid, true, "show failed Rewarded_Android ALREADY_SHOWING"},
    };
    // Each case runs the whole sequence from a reset, so neither a loaded unit nor a showing
    // advertisement carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Advertisement::Reset();
        // Set after the reset and before initialization, so the mode is in force for the load and
        // the show. Initialize must still succeed under NoFill and Fail.
        Advertisement::SetMode(c.mode);
        Initialize();
        if (c.load) {
            Advertisement::Load(c.unit, *recorder);
            Frames(1);
        }
        // Runs even when the load failed or was left out, since some cases want exactly that
        // failure.
        Advertisement::Show(c.unit, *recorder);
        if (c.secondShow) {
            // No frame passes between the two calls, so the first advertisement is still up when
            // the second is asked for.
            Advertisement::Show(c.unit, *recorder);
        }
        Frames(1);
        // Searches the whole list because other reports surround the expected one. In the
        // double-show case the load's own report comes first.
        EXPECT_NE(std::find(recorder->reports.begin(), recorder->reports.end(), c.expected),
                  recorder->reports.end());
        // A failed show has used its advertisement up as well.
        EXPECT_FALSE(Advertisement::IsReady(c.unit));
    }
}

TEST_F(AdvertisementTest, NothingWorksBeforeInitialisation) {
    Advertisement::Load(kAndroid, *recorder);
    Advertisement::Show(kAndroid, *recorder);
    Frames(1);
    // Both refusals come on the same frame in the order of the calls, and nothing else is
    // reported.
    EXPECT_EQ(recorder->reports,
              (std::vector<std::string>{"load failed Rewarded_Android INITIALIZE_FAILED",
                                        "show failed Rewarded_Android NOT_INITIALIZED"}));
    Advertisement::Initialize("", false, *recorder);
    Frames(1);
    // A failed initialization goes through the same listener and leaves the service uninitialized.
    EXPECT_EQ(recorder->reports.back(), "init failed INVALID_ARGUMENT");
    EXPECT_FALSE(Advertisement::isInitialized());
}

TEST_F(AdvertisementTest, SlowModeAnswersAfterItsDelayInRealTime) {
    Advertisement::SetMode(AdsMode::Slow);
    Advertisement::SetTiming({.slowSeconds = 1.0f});
    Advertisement::Initialize("game", true, *recorder);
    // 50 frames are about 0.83 seconds, short of the one-second delay. The 15 that follow bring
    // the total to about 1.08 seconds.
    Frames(50);
    EXPECT_FALSE(Advertisement::isInitialized());
    Frames(15);
    EXPECT_TRUE(Advertisement::isInitialized());
    Advertisement::Load(kAndroid, *recorder);
    // The load has a delay of its own, counted from this call, so the same 50 and 15 frames are
    // needed again.
    Frames(50);
    EXPECT_FALSE(Advertisement::IsReady(kAndroid));
    Frames(15);
    EXPECT_TRUE(Advertisement::IsReady(kAndroid));
}

TEST_F(AdvertisementTest, AReportForADestroyedListenerIsDropped) {
    Initialize();
    Advertisement::Load(kAndroid, *recorder);
    // The load is still pending here, so its report has a listener that will be gone when it is
    // due. The recorder pointer must not be used after this test's frames.
    Destroy(recorder->gameObject());
    // The sweep at the end of this frame frees the listener; its report comes on the next.
    Frames(2);
    // The unit filled all the same.
    EXPECT_TRUE(Advertisement::IsReady(kAndroid));
}

TEST_F(AdvertisementTest, ConsentMetadataIsRecorded) {
    Advertisement::SetMetaData("gdpr", "consent", "true");
    Advertisement::SetMetaData("privacy", "consent", "false");
    // Replaces the first value, because an entry is identified by its category and key together.
    // Three calls therefore leave two entries, and both categories can hold a key named consent.
    Advertisement::SetMetaData("gdpr", "consent", "false");
    EXPECT_EQ(Advertisement::MetaData("gdpr", "consent"), "false");
    EXPECT_EQ(Advertisement::MetaData("privacy", "consent"), "false");
    EXPECT_EQ(Advertisement::MetaData("user", "nonbehavioral"), std::nullopt);
    EXPECT_EQ(Advertisement::AllMetaData().size(), 2u);
}

TEST(AdsModeTest, NamesRoundTrip) {
    for (AdsMode mode : {AdsMode::Fill, AdsMode::NoFill, AdsMode::Fail, AdsMode::Slow})
        EXPECT_EQ(AdsModeFromName(AdsModeName(mode)), mode);
    // An unknown name gives nullopt and does not fall back to a default mode.
    EXPECT_EQ(AdsModeFromName("always"), std::nullopt);
}

}  // namespace
}  // namespace platform
