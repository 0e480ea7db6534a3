/*
 * Runs the reroll panel: an advertisement pays while HasUsedReroll is false, and gems pay after
 * that. Both buttons lead to TryReroll, which picks the payment itself. The gem path confirms at
 * once; the advertisement path sets awaitingAd_ and confirms in OnAdCompleted. ConfirmReroll
 * counts the reroll, refreshes the two button groups and tells the listeners.
 */
#include "progression/blessing_reroller.h"

#include "analytics/analytics_manager.h"
#include "core/game_manager.h"
#include "economy/rewarded_ads_button.h"
#include "platform/log.h"

namespace progression {

void BlessingReroller::OnEnable() {
    if (economy::RewardedAdsButton* ad = rewardedAd.Get()) {
        // The hooks copy the handle and test it on each call, so they do nothing once the control
        // is gone.
        const platform::Handle<economy::RewardedAdsButton> control = rewardedAd;
        adButton = {.isAdReady = [control] { return control && control->isAdReady(); },
                    .loadAd =
                        [control] {
                            if (control) {
                                control->LoadAd();
                            }
                        },
                    .showAd =
                        [control] {
                            if (control) {
                                control->ShowAd();
                            }
                        }};
        // These callbacks capture this, so OnDisable has to reset every subscription made here.
        adReady_ = ad->onAdReady.Subscribe([this] { OnAdReady(); });
        adComplete_ = ad->onAdComplete.Subscribe([this] { OnAdCompleted(); });
    }
    if (platform::Button* button = adClickButton.Get()) {
        adClick_ = button->onClick.Subscribe([this] { TryReroll(); });
    }
    if (platform::Button* button = currencyButton.Get()) {
        currencyClick_ = button->onClick.Subscribe([this] { TryReroll(); });
    }
}

void BlessingReroller::OnDisable() {
    adReady_.Reset();
    adComplete_.Reset();
    adClick_.Reset();
    currencyClick_.Reset();
}

bool BlessingReroller::CanAffordReroll() const {
    return core::GameManager::Data().totalGems >= rerollCost;
}

void BlessingReroller::ResetReroll() {
    rerollsUsed_ = 0;
    // Also forgets an advertisement still being waited for, so its late completion does not count
    // as a reroll of the new offer.
    awaitingAd_ = false;
    const bool ready = adButton.isAdReady && adButton.isAdReady();
    // Asks for a load only when none is ready; OnAdReady then refreshes the buttons when it
    // arrives.
    if (!ready && adButton.loadAd) {
        adButton.loadAd();
    }
    UpdateGroupState();
}

void BlessingReroller::TryReroll() {
    // A maxRerolls of -1 means no limit. With 3, the fourth attempt stops here, before any
    // payment.
    if (maxRerolls != -1 && rerollsUsed_ >= maxRerolls) {
        platform::Logger::LogWarning("[Reroll] Max rerolls reached.");
        return;
    }
    if (HasUsedReroll()) {
        if (!CanAffordReroll()) {
            platform::Logger::LogWarning("[Reroll] Not enough currency to reroll.");
            return;
        }
        if (core::GameManager* manager = core::GameManager::Instance()) {
            // The fee is taken before ConfirmReroll, which checks the gem total again to decide
            // whether the next reroll can be offered.
            manager->UpdateTotalGems(-rerollCost, "reroll_fee");
            // Paid gems must not come back if the game is closed before the next save.
            manager->SaveData();
        }
        ConfirmReroll();
        return;
    }
    if (adButton.isAdReady && adButton.isAdReady()) {
        // Set before the advertisement is shown, so a completion that arrives during the call is
        // still accepted.
        awaitingAd_ = true;
        if (adButton.showAd) {
            adButton.showAd();
        }
        return;
    }
    platform::Logger::LogWarning("[Reroll] Ad not ready.");
}

void BlessingReroller::OnAdReady() {
    UpdateGroupState();
}

void BlessingReroller::OnAdCompleted() {
    // Another control's advertisement (a continue) is no reroll of this panel.
    if (!awaitingAd_) {
        return;
    }
    // Cleared before confirming, so one advertisement confirms one reroll.
    awaitingAd_ = false;
    ConfirmReroll();
}

void BlessingReroller::ConfirmReroll() {
    // Raised first because the group update and the analytics entry both depend on the new count;
    // the first reroll is logged as number 1, paid by "ad".
    ++rerollsUsed_;
    UpdateGroupState();
    onRerollConfirmed.Trigger();
    if (analytics::AnalyticsManager* analytics = analytics::AnalyticsManager::Existing()) {
        analytics->LogRerollUsed(rerollsUsed_, rerollsUsed_ == 1 ? "ad" : "currency");
    }
}

// Shows one group at a time. The gem group stays visible but dimmed when no rerolls remain or the
// gems do not suffice.
void BlessingReroller::UpdateGroupState() {
    if (!HasUsedReroll()) {
        SetGroupState(adButtonGroup.Get(), true, adButton.isAdReady && adButton.isAdReady());
        SetGroupState(currencyButtonGroup.Get(), false, false);
    } else {
        SetGroupState(adButtonGroup.Get(), false, false);
        SetGroupState(currencyButtonGroup.Get(), true, HasRemainingReroll() && CanAffordReroll());
    }
}

void BlessingReroller::SetGroupState(platform::CanvasGroup* group, bool visible,
                                     bool interactable) {
    if (group == nullptr) {
        return;
    }
    // Hidden gives 0, usable gives 1, and visible but unusable gives 0.4. Raycasts follow the
    // usable state, so a hidden or dimmed group does not catch clicks.
    group->SetAlpha(!visible ? 0.0f : (interactable ? 1.0f : 0.4f));
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(interactable);
}

}  // namespace progression
