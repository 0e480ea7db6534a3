#pragma once

#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/notification.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace economy {

/// One rewarded-advertisement control: loads an advertisement of its unit, keeps its button
/// usable exactly while one is ready, shows it, and raises `onAdComplete` when the player has
/// watched it to the end. The safe-zone reroll, the game-over continue and the shop banner each
/// place one next to their button and subscribe to it.
///
/// Readiness belongs to the unit, not to the control: two controls on one unit see the same
/// loaded advertisement, and a show by either uses it up for both.
class RewardedAdsButton final : public platform::Component,
                                public platform::IAdsLoadListener,
                                public platform::IAdsShowListener {
public:
    static constexpr int kMaxRetries = 2;
    static constexpr float kRetryDelay = 3.0f;

    /// The button that starts the advertisement; its interactivity follows the unit's readiness.
    platform::Handle<platform::Button> showAdButton;
    /// If the advertisement cannot be shown, grant the reward anyway once the player confirms.
    bool grantRewardOnFailure = false;
    std::string androidAdUnitId{platform::Advertisement::kRewardedAndroid};
    std::string iOSAdUnitId{platform::Advertisement::kRewardedIOS};

    /// An advertisement has loaded for this unit.
    platform::Notification<> onAdReady;
    /// The reward is due.
    platform::Notification<> onAdComplete;
    /// The advertisement could not be shown (raised before the explaining popup).
    platform::Notification<> onAdFailed;

    /// The unit in use, chosen when the control awakes.
    const std::string& adUnitId() const { return adUnitId_; }
    /// An advertisement waits in this control's unit.
    bool isAdReady() const;
    int retryCount() const { return retryCount_; }

    /// Requests an advertisement; before the service is up, tries again after kRetryDelay
    /// seconds of real time, at most kMaxRetries times.
    void LoadAd();
    /// Shows the loaded advertisement, or logs that none is ready.
    void ShowAd();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnAdsAdLoaded(std::string_view adUnitId) override;
    void OnAdsFailedToLoad(std::string_view adUnitId, platform::AdsLoadError error,
                           std::string_view message) override;
    void OnAdsShowFailure(std::string_view adUnitId, platform::AdsShowError error,
                          std::string_view message) override;
    void OnAdsShowStart(std::string_view adUnitId) override;
    void OnAdsShowClick(std::string_view adUnitId) override;
    void OnAdsShowComplete(std::string_view adUnitId,
                           platform::AdsShowCompletionState state) override;

private:
    platform::Routine RetryLoad();
    void RefreshButton();

    std::string adUnitId_;
    int retryCount_ = 0;
    platform::RoutineHandle retry_;
    bool retryPending_ = false;
};

}  // namespace economy
