/*
 * Carries an advertisement from loading through showing to the reward. LoadAd asks the service for
 * the unit, or waits and tries again while the service is not up. The service answers through the
 * OnAds callbacks, which raise the notifications that owners subscribe to. The button's state is
 * derived afresh from the unit's readiness every frame and after a load, a failure or a
 * completion. Awake has to run first, since it sets the unit id the other methods use.
 */
#include "economy/rewarded_ads_button.h"

#include "platform/log.h"
#include "ui/popup_factory.h"

namespace economy {

using platform::Logger;

void RewardedAdsButton::Awake() {
    // The local provider serves both units; it stands in for the Android service.
    adUnitId_ = androidAdUnitId;
    if (showAdButton)
        showAdButton->SetInteractable(false);
}

bool RewardedAdsButton::isAdReady() const {
    return platform::Advertisement::IsReady(adUnitId_);
}

void RewardedAdsButton::LoadAd() {
    if (platform::Advertisement::isInitialized()) {
        Logger::Log("[Ads] Loading Ad Unit " + adUnitId_);
        platform::Advertisement::Load(adUnitId_, *this);
        // A successful request restores the full number of retries for later calls.
        retryCount_ = 0;
        return;
    }
    // One chain of retries at a time: asking again while one waits changes nothing.
    if (retryPending_ || retryCount_ >= kMaxRetries)
        return;
    // With two retries of 3 seconds, a call at 0 s is repeated at 3 s and 6 s. The one at 6 s
    // finds the count at 2 and ends the chain; a later call does nothing until the service is up.
    ++retryCount_;
    retryPending_ = true;
    retry_ = StartRoutine(RetryLoad());
}

platform::Routine RewardedAdsButton::RetryLoad() {
    co_await platform::WaitForSecondsRealtime{kRetryDelay};
    // Cleared before LoadAd, which would otherwise see a retry still waiting and break the chain.
    retryPending_ = false;
    LoadAd();
}

void RewardedAdsButton::ShowAd() {
    if (!isAdReady()) {
        Logger::LogWarning("[Ads] Ad is not ready yet for Ad Unit " + adUnitId_);
        return;
    }
    if (showAdButton)
        showAdButton->SetInteractable(false);
    platform::Advertisement::Show(adUnitId_, *this);
}

// Polling picks up a load or show made through another control on the same unit.
void RewardedAdsButton::LateUpdate() {
    RefreshButton();
}

void RewardedAdsButton::RefreshButton() {
    if (showAdButton)
        showAdButton->SetInteractable(isAdReady() && !platform::Advertisement::isShowing());
}

void RewardedAdsButton::OnDestroy() {
    if (showAdButton)
        showAdButton->onClick.RemoveAllListeners();
}

void RewardedAdsButton::OnAdsAdLoaded(std::string_view adUnitId) {
    if (adUnitId != adUnitId_)
        return;
    Logger::Log("[Ads] Loaded Ad Unit " + std::string(adUnitId));
    // The button first: a listener that turns it off again (a cooldown) must have the last word.
    RefreshButton();
    onAdReady.Raise();
}

void RewardedAdsButton::OnAdsFailedToLoad(std::string_view adUnitId, platform::AdsLoadError error,
                                          std::string_view message) {
    Logger::Log("[Ads] Error loading Ad Unit " + std::string(adUnitId) + ": " +
                std::string(platform::ToString(error)) + " - " + std::string(message));
    RefreshButton();
}

void RewardedAdsButton::OnAdsShowFailure(std::string_view adUnitId, platform::AdsShowError error,
                                         std::string_view message) {
    Logger::Log("[Ads] Error showing Ad Unit " + std::string(adUnitId) + ": " +
                std::string(platform::ToString(error)) + " - " + std::string(message));
    RefreshButton();
    // Raised before any reward is granted: ShopAdBanner takes its cooldown back here and stamps it
    // again when the reward arrives.
    onAdFailed.Raise();
    // The popup may outlive this control (a scene change); the reward then goes nowhere.
    const platform::Handle<RewardedAdsButton> self(this);
    auto grant = [self] {
        if (self)
            self->onAdComplete.Raise();
    };
    ui::PopupFactory* popups = ui::PopupFactory::Instance();
    if (popups == nullptr) {
        Logger::LogWarning("[Ads] No popup layer to explain the failed advertisement");
        // Without a popup there is nothing for the player to confirm, so the reward is raised at
        // once.
        if (grantRewardOnFailure)
            grant();
        return;
    }
    ui::PopupConfig config{
        .title = "Ad Unavailable",
        .description = grantRewardOnFailure
                           ? "Ad could not be shown at the moment. Rest assured, your reward "
                             "will still be granted."
                           : "Ad not available right now. Please try again later.",
        .primaryButtonText = "Ok",
    };
    if (grantRewardOnFailure)
        config.primaryAction = grant;
    popups->ShowDialogPopup(config);
}

void RewardedAdsButton::OnAdsShowStart(std::string_view) {}

void RewardedAdsButton::OnAdsShowClick(std::string_view) {}

void RewardedAdsButton::OnAdsShowComplete(std::string_view adUnitId,
                                          platform::AdsShowCompletionState state) {
    // Any other completion state, or another unit, brings no reward and only refreshes the button.
    if (adUnitId == adUnitId_ && state == platform::AdsShowCompletionState::Completed) {
        Logger::Log("[Ads] Rewarded Ad Completed: Granting reward.");
        onAdComplete.Raise();
    }
    RefreshButton();
}

}  // namespace economy
