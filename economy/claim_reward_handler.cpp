/*
 * Runs a gift panel whose shown_ flag decides whether a tap pays. Start subscribes to the button
 * and hides the panel, Show arms it and starts the shine, and GrantReward disarms it before paying
 * and saving.
 */
#include "economy/claim_reward_handler.h"

#include <string>

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace economy {

void ClaimRewardHandler::Start() {
    if (platform::Button* button = touchableButton.Get()) {
        // The handle is tested at each tap, so a tap arriving after this component is gone does
        // nothing.
        tap_ = button->onClick.Subscribe([self = platform::Handle<ClaimRewardHandler>(this)] {
            if (self) {
                self->GrantReward();
            }
        });
    }
    SetVisible(false);
}

void ClaimRewardHandler::OnDestroy() {
    if (platform::RectTransform* shine = shineRect.Get()) {
        platform::Tweens::Kill(&shine->transform());
    }
}

void ClaimRewardHandler::Show() {
    StartShine();
    SetVisible(true);
}

void ClaimRewardHandler::StartShine() {
    platform::RectTransform* shine = shineRect.Get();
    if (shine == nullptr) {
        return;
    }
    platform::Transform& transform = shine->transform();
    // Showing the panel again while it pulses would otherwise stack a second endless tween,
    // starting from a half-grown scale.
    platform::Tweens::Kill(&transform);
    transform.SetLocalScale({1.0f, 1.0f});
    platform::Tween::Scale(transform, 1.2f, 0.5f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetUpdate(true);
}

void ClaimRewardHandler::GrantReward() {
    if (!shown_) {
        // Hidden already (or never shown): a second tap must not pay twice.
        return;
    }
    // Clearing shown_ before the payout means a repeated call during it returns early.
    SetVisible(false);
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->UpdateTotalCoins(coinQuantity, "claim_reward");
        manager->SaveData();
    }
    platform::Logger::Log("[ClaimPanel] Granted: " + std::to_string(coinQuantity) + " coins");
}

void ClaimRewardHandler::SetVisible(bool visible) {
    shown_ = visible;
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
    // The shine loops forever, so hiding has to end it.
    if (!visible) {
        if (platform::RectTransform* shine = shineRect.Get()) {
            platform::Tweens::Kill(&shine->transform());
        }
    }
}

}  // namespace economy
