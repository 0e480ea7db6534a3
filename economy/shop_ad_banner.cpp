/*
 * Pays coins for a watched advertisement and then holds the button back for a cooldown. The
 * cooldown rests on a stored stamp: Watch writes it before the show, OnShowFailed puts the old one
 * back, and OnAdWatched pays the coins. RefreshButton derives text, colour and interactivity from
 * that stamp and the advertisement's readiness, and starts or stops the countdown to match. Start
 * has to fetch the claim data first; until then the other methods leave the button and the stamp
 * alone.
 */
#include "economy/shop_ad_banner.h"

#include "core/game_manager.h"
#include "economy/time_gated_store.h"
#include "platform/log.h"
#include "ui/popup_factory.h"

namespace economy {
namespace {

constexpr platform::Color kReady{1.0f, 1.0f, 1.0f, 1.0f};
// A multiplier on the image's own colour: a channel of 0.8 becomes 0.4, and alpha is unchanged.
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void ShopAdBanner::Start() {
    claimData_ = &TimeGatedStore::GetData();
    if (platform::Image* image = buttonImage.Get()) {
        // Taken once, before the first tint. Reading it again later would compound the tints, 1.0
        // to 0.5 to 0.25.
        baseColour_ = image->color();
    }
    started_ = true;
    RefreshButton();
    if (RewardedAdsButton* ad = rewardedAd.Get()) {
        ad->LoadAd();
    }
}

void ShopAdBanner::OnEnable() {
    const platform::Handle<ShopAdBanner> self(this);
    if (platform::Button* button = watchButton.Get()) {
        click_ = button->onClick.Subscribe([self] {
            if (self) {
                self->Watch();
            }
        });
    }
    // Assigning here also replaces the completion and failure subscriptions that OnDisable keeps
    // during a show.
    if (RewardedAdsButton* ad = rewardedAd.Get()) {
        ready_ = ad->onAdReady.Subscribe([self] {
            if (self) {
                self->RefreshButton();
            }
        });
        complete_ = ad->onAdComplete.Subscribe([self] {
            if (self) {
                self->OnAdWatched();
            }
        });
        failed_ = ad->onAdFailed.Subscribe([self] {
            if (self) {
                self->OnShowFailed();
            }
        });
    }
    if (started_) {
        // The page was shown again: the state comes from the stored stamp.
        RefreshButton();
    }
}

void ShopAdBanner::OnDisable() {
    click_ = {};
    ready_ = {};
    // Completion and failure reports of an advertisement already showing still count.
    if (!showing_) {
        complete_ = {};
        failed_ = {};
    }
    if (countdownRunning_) {
        StopRoutine(countdown_);
        // Cleared so that RefreshButton can start a new countdown when the page returns.
        countdownRunning_ = false;
    }
}

platform::Color ShopAdBanner::Tinted(platform::Color tint) const {
    return {baseColour_.r * tint.r, baseColour_.g * tint.g, baseColour_.b * tint.b,
            baseColour_.a * tint.a};
}

// Without claim data this answers false, so callers test claimData_ first.
bool ShopAdBanner::onCooldown() const {
    return claimData_ != nullptr && !claimData_->CanClaimAdReward(CooldownInHours);
}

void ShopAdBanner::RefreshButton() {
    if (claimData_ == nullptr) {
        return;
    }
    platform::Button* button = watchButton.Get();
    platform::Image* image = buttonImage.Get();
    if (!onCooldown()) {
        const bool ready =
            rewardedAd && rewardedAd->isAdReady() && !platform::Advertisement::isShowing();
        if (platform::Text* text = buttonText.Get()) {
            text->SetText("WATCH AD");
        }
        if (button != nullptr) {
            button->SetInteractable(ready);
        }
        if (image != nullptr) {
            image->SetColor(Tinted(ready ? kReady : kGrey));
        }
        if (countdownRunning_) {
            StopRoutine(countdown_);
            countdownRunning_ = false;
        }
        return;
    }
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    if (image != nullptr) {
        image->SetColor(Tinted(kGrey));
    }
    // The flag keeps a second countdown from starting, as RefreshButton runs many times during one
    // cooldown.
    if (!countdownRunning_ && isActiveAndEnabled()) {
        countdownRunning_ = true;
        countdown_ = StartRoutine(Countdown());
    }
}

platform::Routine ShopAdBanner::Countdown() {
    while (true) {
        // Worked out from the stamp at every tick instead of counted down, so late ticks add no
        // drift.
        const auto remaining =
            TimeGatedClaims::GetRemainingCooldownTime(claimData_->lastAdWatchTime, CooldownInHours);
        if (remaining <= TimeGatedClaims::Span::zero()) {
            // Cleared before RefreshButton, which would otherwise stop the very routine that is
            // calling it.
            countdownRunning_ = false;
            RefreshButton();
            co_return;
        }
        if (platform::Text* text = buttonText.Get()) {
            text->SetText(TimeGatedClaims::FormatCountdown(remaining));
        }
        co_await platform::WaitForSecondsRealtime{1.0f};
    }
}

void ShopAdBanner::Notice(std::string title, std::string description) {
    if (ui::PopupFactory* popups = ui::PopupFactory::Instance()) {
        popups->ShowDialogPopup({
            .title = std::move(title),
            .description = std::move(description),
            .primaryButtonText = "Ok",
        });
    }
}

void ShopAdBanner::Watch() {
    if (claimData_ == nullptr) {
        return;
    }
    if (onCooldown()) {
        platform::Logger::Log("Ad is on cooldown. Please wait.");
        return;
    }
    RewardedAdsButton* ad = rewardedAd.Get();
    if (ad == nullptr || !ad->isAdReady() || platform::Advertisement::isShowing()) {
        // No advertisement was shown, so no cooldown starts.
        Notice("Ad Not Ready", "No ad is ready yet. Please try again in a moment.");
        if (ad != nullptr) {
            // Asks for an advertisement now, so that a later press may find one ready.
            ad->LoadAd();
        }
        return;
    }
    // Kept so that OnShowFailed can undo the stamp written next.
    stampBeforeShow_ = claimData_->lastAdWatchTime;
    claimData_->UpdateAdWatchTime();
    TimeGatedStore::SaveData();
    // Set before ShowAd, because OnShowFailed ignores failures while it is false; one reported
    // during the call would leave the new stamp in place.
    showing_ = true;
    ad->ShowAd();
    RefreshButton();
}

void ShopAdBanner::OnShowFailed() {
    if (!showing_ || claimData_ == nullptr) {
        return;
    }
    showing_ = false;
    // Nothing was watched: the player keeps the chance. A reward granted on failure stamps
    // again when it arrives.
    claimData_->lastAdWatchTime = stampBeforeShow_;
    TimeGatedStore::SaveData();
    RefreshButton();
    if (!isActiveAndEnabled()) {
        complete_ = {};
        failed_ = {};
    }
}

void ShopAdBanner::OnAdWatched() {
    if (claimData_ == nullptr) {
        return;
    }
    showing_ = false;
    // After a normal show the stamp from Watch still holds, so the cooldown counts from the start
    // of the advertisement and is not extended here.
    if (!onCooldown()) {
        // The reward came although the show failed (the control grants on failure): the
        // cooldown starts now.
        claimData_->UpdateAdWatchTime();
        TimeGatedStore::SaveData();
    }
    RefreshButton();
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->UpdateTotalCoins(coinQuantity, "adbanner");
        // Granted coins go to disk at once, not with some later save.
        manager->SaveData();
    }
    // The page was hidden during the show and OnDisable left these two subscriptions alive for
    // this report; they are dropped now.
    if (!isActiveAndEnabled()) {
        complete_ = {};
        failed_ = {};
    }
}

}  // namespace economy
