/*
 * Runs the game-over screen from its show event to the exit. A show logs the run, prepares the
 * continue groups, starts the count-ups and keeps the buttons off until the Reveal coroutine ends.
 * A coin or advertisement continue must then pass CanGrantContinue and ends in GrantRevive, while
 * Restart and Home go through Leave, which banks the earnings before a scene is loaded. The
 * continue count and the leaving and banked flags belong to the panel object and are not reset by
 * a new show, so they hold across several deaths.
 */
#include "run_end/game_over_panel.h"

#include <memory>
#include <string>

#include "analytics/analytics_manager.h"
#include "core/game_manager.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace run_end {
namespace {

using platform::Logger;

analytics::AnalyticsManager* Reports() {
    return analytics::AnalyticsManager::Existing();
}

// Switches input and taps together. A disabled group stays visible, only faded to dimmedAlpha, so
// the player still sees the choice that is closed.
void SetGroup(platform::CanvasGroup* group, bool enabled, float dimmedAlpha) {
    if (group == nullptr)
        return;
    group->SetInteractable(enabled);
    group->SetBlocksRaycasts(enabled);
    group->SetAlpha(enabled ? 1.0f : dimmedAlpha);
}

}  // namespace

bool GameOverPanel::IsHighScore() const {
    return core::GameManager::Session().score() > core::GameManager::Data().highScore;
}

bool GameOverPanel::CanAffordContinue() const {
    // A balance equal to the price is enough: with a cost of 20, 20 coins pass and 19 do not.
    return core::GameManager::Data().totalCoins >= continueCost;
}

void GameOverPanel::Awake() {
    if (!panel)
        panel = platform::Handle<platform::CanvasGroup>(GetComponent<platform::CanvasGroup>());
}

void GameOverPanel::OnEnable() {
    panelShow_ = core::Events::onPanelShow.Subscribe(*this, &GameOverPanel::OnPanelShow);
    // The advertisement hooks are made only when rewardedAd is already set at this point.
    if (economy::RewardedAdsButton* ad = rewardedAd.Get()) {
        if (platform::Button* button = ad->showAdButton.Get()) {
            adClick_ = button->onClick.AddListener([this] { HandleAdButtonClicked(); });
        }
        adComplete_ = ad->onAdComplete.Subscribe([this] { ContinueGameWithRewardedAd(); });
    }
    // The callback captures this, so its id is kept and OnDisable removes it again.
    stateReportId_ = platform::StateReport::Add(
        [this](nlohmann::ordered_json& state) { state["continuesUsed"] = continuesUsed_; });
}

void GameOverPanel::OnDisable() {
    panelShow_.Reset();
    adComplete_.Reset();
    if (economy::RewardedAdsButton* ad = rewardedAd.Get()) {
        if (platform::Button* button = ad->showAdButton.Get())
            button->onClick.RemoveListener(adClick_);
    }
    adClick_ = 0;
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void GameOverPanel::OnPanelShow(core::PanelHandle shown) {
    // The event is raised for other panels too. The null test matters when panel is empty as well,
    // since two nulls would otherwise compare equal.
    if (shown == nullptr || shown != panel.Get())
        return;
    const core::SessionData& session = core::GameManager::Session();
    if (analytics::AnalyticsManager* reports = Reports())
        reports->LogGameOver(continuesUsed_, IsHighScore(), "unknown");
    if (economy::RewardedAdsButton* ad = rewardedAd.Get())
        ad->LoadAd();
    ToggleContinueGroup(HasRemainingContinue());
    ApplyCurrencyGroup();
    RefreshContinueCount();
    // Buttons stay off during the animation; Reveal turns them on at its end.
    ToggleInteractables(false);

    const bool record = IsHighScore();
    if (platform::GameObject* regular = regularTitle.Get())
        regular->SetActive(!record);
    if (platform::GameObject* high = highscoreTitle.Get())
        high->SetActive(record);

    // The zeros are written at once, so totals from an earlier death do not linger until the
    // count-up starts.
    for (const auto* label : {&scoreCounter, &coinCounter, &gemCounter}) {
        if (platform::Text* text = label->Get())
            text->SetText("0");
    }
    revealed_ = false;
    // A revive may have left the last reveal half-played: this one starts from the beginning.
    if (reveal_)
        StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal());
    CountUp(scoreCounter, session.score());
    CountUp(coinCounter, session.coin());
    CountUp(gemCounter, session.gem());
}

void GameOverPanel::CountUp(const platform::Handle<platform::Text>& label, std::int32_t target) {
    platform::Text* text = label.Get();
    if (text == nullptr)
        return;
    // A count-up from an earlier show would go on writing to the same label beside the new one.
    platform::Tweens::Kill(text);
    // The running value is shared by the getter and setter, which outlive this call. A target of
    // 37 goes from 0 to 37 within kCountUpDuration.
    auto shown = std::make_shared<std::int32_t>(0);
    platform::Tween::To([shown] { return *shown; },
                        [shown, label](std::int32_t value) {
                            *shown = value;
                            // The label is looked up on each step, because it can be destroyed
                            // while the tween still runs.
                            if (platform::Text* counter = label.Get())
                                counter->SetText(std::to_string(value));
                        },
                        target, kCountUpDuration)
        .SetUpdate(true)
        .SetTarget(platform::Tweens::TargetOf(*text));
}

platform::Routine GameOverPanel::Reveal() {
    // Shared with the tween, which may end after this routine was stopped by the next show.
    auto finished = std::make_shared<bool>(false);
    if (platform::RectTransform* target = revealTarget.Get()) {
        platform::Tweens::Kill(target);
        target->SetLocalScale({0.6f, 0.6f});
        // Grows from 0.6 to full size in 0.45 seconds. OnKill raises the flag as well, because a
        // killed tween might never complete and the wait would then last until kRevealWaitLimit.
        platform::UiTweens::Scale(*target, 1.0f, 0.45f)
            .SetEase(platform::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([finished] { *finished = true; })
            .OnKill([finished] { *finished = true; });
    } else {
        *finished = true;
    }
    // Measured in unscaled time, so a stopped game clock cannot hold the buttons back.
    const float start = platform::Time::unscaledTime();
    // A named awaitable: GCC destroys a temporary one twice when its captures own something.
    platform::WaitUntil revealDone{[finished, start] {
        return *finished || platform::Time::unscaledTime() - start >= kRevealWaitLimit;
    }};
    co_await revealDone;
    // After a timeout the tween may still be running. Killing it and setting the scale by hand
    // gives the same final size on both paths.
    if (platform::RectTransform* target = revealTarget.Get()) {
        platform::Tweens::Kill(target);
        target->SetLocalScale({1.0f, 1.0f});
    }
    // Cleared so that the next show does not try to stop a routine that has already ended.
    reveal_ = {};
    revealed_ = true;
    ToggleInteractables(true);
    // An unaffordable coin continue stays off once everything else is on.
    ApplyCurrencyGroup();
}

void GameOverPanel::ToggleContinueGroup(bool enabled) {
    SetGroup(continueOptionsGroup.Get(), enabled, 0.3f);
}

void GameOverPanel::ApplyCurrencyGroup() {
    SetGroup(continueCurrencyGroup.Get(), CanAffordContinue(), 0.6f);
}

void GameOverPanel::RefreshContinueCount() {
    if (platform::Text* text = remainingContinuesText.Get()) {
        // After one continue the label reads "1/2"; after the second it is hidden.
        text->gameObject().SetActive(HasRemainingContinue());
        text->SetText(std::to_string(RemainingContinues()) + "/" + std::to_string(kMaxContinues));
    }
}

void GameOverPanel::ToggleInteractables(bool enabled) {
    // Leaving wins over any later request: a reveal that ends after Restart or Home was tapped
    // cannot switch the buttons on again.
    if (platform::CanvasGroup* group = interactables.Get())
        group->SetInteractable(enabled && !leaving_);
}

// An unset isPlayerDead counts as a yes, so the check then rests on the other three conditions.
bool GameOverPanel::CanGrantContinue() const {
    return HasRemainingContinue() && !leaving_ &&
           core::GameManager::State() == core::GameState::GameOver &&
           (!isPlayerDead || isPlayerDead());
}

void GameOverPanel::ContinueGameWithCurrency() {
    if (!CanAffordContinue() || continuesUsed_ >= kMaxContinues) {
        Logger::Log("Continue failed: Not enough coins or continue limit reached!");
        return;
    }
    // Tested before the fee is taken, so a refused continue costs nothing.
    if (!CanGrantContinue()) {
        Logger::Log("Continue failed: The run is not waiting for a continue!");
        return;
    }
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->UpdateTotalCoins(-continueCost, "continue_fee");
        // The fee is paid for good, whatever happens to the process next.
        manager->SaveData();
    }
    GrantRevive("currency");
}

// Only starts the advertisement. The continue itself is granted later, when onAdComplete calls
// ContinueGameWithRewardedAd.
void GameOverPanel::HandleAdButtonClicked() {
    if (continuesUsed_ >= kMaxContinues) {
        Logger::Log("Continue failed: Continue limit reached!");
        return;
    }
    ToggleInteractables(true);
    if (economy::RewardedAdsButton* ad = rewardedAd.Get())
        ad->ShowAd();
}

void GameOverPanel::ContinueGameWithRewardedAd() {
    // The reward may come late: after a coin continue, a second death or on the way out.
    if (!CanGrantContinue()) {
        Logger::Log("Continue failed: The run is not waiting for a continue!");
        return;
    }
    ToggleInteractables(false);
    GrantRevive("ads");
}

void GameOverPanel::GrantRevive(std::string_view via) {
    // Counted first, so the label and the report below include this continue: the first one is
    // logged as 1.
    ++continuesUsed_;
    RefreshContinueCount();
    core::GameManager::History().RecordContinue();
    if (analytics::AnalyticsManager* reports = Reports())
        reports->LogContinueUsed(continuesUsed_, via);
    if (revivePlayer)
        revivePlayer();
}

void GameOverPanel::CalculateAndTransferFinalEarnings() {
    if (earningsTransferred_)
        return;
    // Raised before anything is added, so a repeated call cannot bank the same coins twice.
    earningsTransferred_ = true;
    core::GameManager* manager = core::GameManager::Instance();
    if (manager == nullptr)
        return;
    const core::SessionData& session = core::GameManager::Session();
    manager->UpdateTotalCoins(session.coin(), "gameplay");
    manager->UpdateTotalGems(session.gem(), "gameplay");
    // Read before the record is updated, because IsHighScore compares with the saved one; the
    // result is used again for the posted score.
    const bool record = IsHighScore();
    if (record)
        manager->UpdateHighScore(session.score());
    // Banked is saved: a closed tab or a killed app must not take the run's earnings along.
    manager->SaveData();
    platform::PrimaryAnalytics::Default().LogPostScore(session.score(), record);
}

void GameOverPanel::Leave(std::string_view source, bool restart) {
    // The first tap takes the panel out of play: a second one banks and loads nothing more.
    if (leaving_)
        return;
    ToggleInteractables(false);
    leaving_ = true;
    // Banking comes before the scene load, while the session still holds this run's figures.
    CalculateAndTransferFinalEarnings();
    if (analytics::AnalyticsManager* reports = Reports())
        reports->LogGameQuit(source);
    if (restart) {
        // The base class is named on purpose. A plain RestartGame() would call the override, which
        // comes back to Leave and returns at the leaving_ test, and no scene would load.
        AbstractGamePanel::RestartGame();
    } else {
        AbstractGamePanel::QuitGame();
    }
}

void GameOverPanel::RestartGame() {
    Leave("gameover_restart", true);
}

void GameOverPanel::QuitGame() {
    Leave("gameover_quit", false);
}

}  // namespace run_end
