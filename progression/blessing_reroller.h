#pragma once

#include <cstdint>
#include <functional>

#include "core/game_event.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace economy {
class RewardedAdsButton;
}

namespace progression {

/// The reward panel's reroll control. The first reroll of a visit is paid by watching a
/// rewarded advertisement; every further one costs `rerollCost` gems, paid and saved at once.
/// Raises `onRerollConfirmed` after each accepted reroll.
class BlessingReroller final : public platform::Component {
public:
    /// What the reroller needs of the rewarded-advertisement control (bound by the scene; its
    /// ad-ready and ad-complete reports call `OnAdReady` and `OnAdCompleted`).
    struct AdControl {
        std::function<bool()> isAdReady;
        std::function<void()> loadAd;
        std::function<void()> showAd;
    };
    AdControl adButton;
    /// The rewarded-advertisement control itself; when set, `adButton` is bound to it and its
    /// ad-ready and ad-complete reports are followed while enabled.
    platform::Handle<economy::RewardedAdsButton> rewardedAd;
    /// The advertisement control's own button and the gem button; both call `TryReroll`.
    platform::Handle<platform::Button> adClickButton;
    platform::Handle<platform::Button> currencyButton;
    platform::Handle<platform::CanvasGroup> adButtonGroup;
    platform::Handle<platform::CanvasGroup> currencyButtonGroup;
    std::int32_t rerollCost = 1;
    /// Rerolls allowed per visit; -1: no limit.
    std::int32_t maxRerolls = -1;
    core::GameEvent<> onRerollConfirmed;

    bool IsFirstReroll() const { return rerollsUsed_ == 0; }
    bool HasUsedReroll() const { return rerollsUsed_ > 0; }
    bool HasRemainingReroll() const { return maxRerolls == -1 || rerollsUsed_ < maxRerolls; }
    bool CanAffordReroll() const;
    std::int32_t rerollsUsed() const { return rerollsUsed_; }

    /// A new visit: no reroll used; asks for an advertisement if none is ready.
    void ResetReroll();
    /// Both buttons' handler.
    void TryReroll();
    /// The advertisement control reports an ad ready.
    void OnAdReady();
    /// The advertisement control reports the ad watched (or the reward granted anyway): the
    /// pending advertisement reroll is accepted.
    void OnAdCompleted();
    /// Recomputes the two buttons' visibility and interactivity.
    void UpdateGroupState();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ConfirmReroll();
    static void SetGroupState(platform::CanvasGroup* group, bool visible, bool interactable);

    std::int32_t rerollsUsed_ = 0;
    bool awaitingAd_ = false;
    platform::Subscription adClick_;
    platform::Subscription currencyClick_;
    platform::Subscription adReady_;
    platform::Subscription adComplete_;
};

}  // namespace progression
