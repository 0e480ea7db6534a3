#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/events.h"
#include "economy/rewarded_ads_button.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/subscription.h"
#include "platform/ui.h"
#include "run_end/abstract_game_panel.h"

namespace run_end {

/// The panel a dead player sees. Each time it is shown it reveals itself, counts the run's
/// score, coins and gems up from zero, names a new high score, and offers a continue paid with
/// saved coins or by a rewarded advertisement, at most `kMaxContinues` per run. A continue
/// revives the player on the spot; Restart and Home bank the run's earnings (once, saved at
/// once) and leave the run.
class GameOverPanel final : public AbstractGamePanel {
public:
    static constexpr int kMaxContinues = 2;
    static constexpr float kCountUpDuration = 1.0f;
    /// The reveal waits for its animation at most this long in real time, then lets the
    /// player on whatever it looks like.
    static constexpr float kRevealWaitLimit = 3.0f;

    /// The run interface's game-over panel: the show this panel answers to.
    platform::Handle<platform::CanvasGroup> panel;
    platform::Handle<platform::Text> scoreCounter;
    platform::Handle<platform::Text> coinCounter;
    platform::Handle<platform::Text> gemCounter;
    platform::Handle<platform::GameObject> regularTitle;
    platform::Handle<platform::GameObject> highscoreTitle;
    platform::Handle<economy::RewardedAdsButton> rewardedAd;
    /// Both continue choices.
    platform::Handle<platform::CanvasGroup> continueOptionsGroup;
    /// The coin continue.
    platform::Handle<platform::CanvasGroup> continueCurrencyGroup;
    platform::Handle<platform::Text> remainingContinuesText;
    /// Every button of the panel sits under this group, which switches them all.
    platform::Handle<platform::CanvasGroup> interactables;
    /// What the reveal animation moves in.
    platform::Handle<platform::RectTransform> revealTarget;
    /// Price of one coin continue, in saved coins.
    std::int32_t continueCost = 20;

    /// Brings the dead player back (the player's health `Revive`).
    std::function<void()> revivePlayer;
    /// The player is dead, so a continue has someone to revive.
    std::function<bool()> isPlayerDead;

    /// The run's score beats the saved record (equal is not a new record).
    bool IsHighScore() const;
    /// The saved balance pays for a continue; the run's own coins do not count.
    bool CanAffordContinue() const;
    bool HasRemainingContinue() const { return continuesUsed_ < kMaxContinues; }
    int RemainingContinues() const { return kMaxContinues - continuesUsed_; }
    int continuesUsed() const { return continuesUsed_; }
    /// The reveal has finished and the buttons answer.
    bool revealed() const { return revealed_; }
    bool earningsTransferred() const { return earningsTransferred_; }

    /// The coin continue button.
    void ContinueGameWithCurrency();
    /// The advertisement's reward.
    void ContinueGameWithRewardedAd();
    void RestartGame() override;
    void QuitGame() override;
    /// Banks the run's coins and gems and a new high score, and saves; only the first call
    /// of the panel's life does anything.
    void CalculateAndTransferFinalEarnings();
    void ToggleContinueGroup(bool enabled);
    void ToggleInteractables(bool enabled);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelShow(core::PanelHandle shown);
    void HandleAdButtonClicked();
    /// A continue can be granted now: one remains, the run is over and the player is dead,
    /// and the run is not being left.
    bool CanGrantContinue() const;
    void GrantRevive(std::string_view via);
    void ApplyCurrencyGroup();
    void RefreshContinueCount();
    void CountUp(const platform::Handle<platform::Text>& label, std::int32_t target);
    platform::Routine Reveal();
    void Leave(std::string_view source, bool restart);

    platform::Subscription panelShow_;
    platform::Subscription adComplete_;
    platform::UiListenerId adClick_ = 0;
    platform::RoutineHandle reveal_;
    int stateReportId_ = -1;
    int continuesUsed_ = 0;
    bool revealed_ = false;
    bool earningsTransferred_ = false;
    bool leaving_ = false;
};

}  // namespace run_end
