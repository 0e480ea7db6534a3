#pragma once

#include <cstdint>
#include <string>

#include "economy/rewarded_ads_button.h"
#include "economy/time_gated_claims.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace economy {

/// The shop's banner: a few coins for watching a rewarded advertisement, at most once every
/// `CooldownInHours` (measured from when an advertisement was shown, across launches). While
/// the cooldown runs, its button is grey and counts down.
///
/// The banner's button is its own, not the control's `showAdButton`: the control would make a
/// ready unit clickable every frame, cooldown or not.
class ShopAdBanner final : public platform::Component {
public:
    static constexpr double CooldownInHours = 21.0;

    platform::Handle<RewardedAdsButton> rewardedAd;
    platform::Handle<platform::Button> watchButton;
    platform::Handle<platform::Image> buttonImage;
    platform::Handle<platform::Text> buttonText;
    std::int32_t coinQuantity = 20;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The reward step: the advertisement was watched to the end.
    void OnAdWatched();
    /// The watch button's handler.
    void Watch();

    bool onCooldown() const;
    bool countdownRunning() const { return countdownRunning_; }

private:
    void RefreshButton();
    /// The button's own colour times `tint` (white when usable, grey otherwise).
    platform::Color Tinted(platform::Color tint) const;
    platform::Routine Countdown();
    void OnShowFailed();
    void Notice(std::string title, std::string description);

    TimeGatedClaims* claimData_ = nullptr;
    platform::Color baseColour_{1.0f, 1.0f, 1.0f, 1.0f};
    platform::RoutineHandle countdown_;
    bool countdownRunning_ = false;
    // The stamp before the advertisement now showing, put back if the show fails.
    std::string stampBeforeShow_;
    bool showing_ = false;
    platform::Subscription click_;
    platform::Subscription ready_;
    platform::Subscription complete_;
    platform::Subscription failed_;
    bool started_ = false;
};

}  // namespace economy
