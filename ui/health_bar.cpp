/*
 * Turns the maximum-health stat and the current health into the state of each heart. Both the
 * stats signal and a health event first settle which heart objects are active; a health event then
 * also fills or empties them. Each ends by caching the last filled heart, which `UpdateBubbleFill`
 * uses without searching again. The stats subscription lasts until destruction, the health one
 * only while the bar is enabled.
 */
#include "ui/health_bar.h"

#include <algorithm>
#include <limits>

#include "core/events.h"
#include "player/stat_manager.h"
#include "stats/stat_names.h"

namespace ui {

void HealthBar::Awake() {
    // On creation, not at start: the player builds the stats at its own start, which may
    // come before this one's.
    if (player::StatManager* stats = player::StatManager::Instance()) {
        statsInitialized_ =
            stats->StatsInitialized.Subscribe(*this, &HealthBar::OnStatsInitialized);
    }
}

void HealthBar::Start() {
    // Covers the case where `Awake` found no stat manager. If the stats are already built by now,
    // their signal has passed, so the handler is called directly.
    if (!statsInitialized_.active()) {
        if (player::StatManager* stats = player::StatManager::Instance()) {
            statsInitialized_ =
                stats->StatsInitialized.Subscribe(*this, &HealthBar::OnStatsInitialized);
            if (stats->initialized()) {
                OnStatsInitialized();
            }
        }
    }
}

void HealthBar::OnEnable() {
    onHealth_ = core::Events::onHealth.Subscribe(*this, &HealthBar::UpdateHealthBar);
}

void HealthBar::OnDisable() {
    onHealth_.Reset();
}

void HealthBar::OnDestroy() {
    statsInitialized_.Reset();
}

std::int32_t HealthBar::maxHealth() const {
    const float value = player::StatManager::ValueOr(stats::StatNames::maxHealth, 0.0f);
    // Written as a negation so that a NaN gives 0, as zero and negative values do.
    if (!(value > 0.0f)) {
        return 0;
    }
    // The limit becomes 2147483648 as a float, so `>=` catches every value the cast could not
    // hold. Below it the fraction is dropped: 3.7 gives 3.
    return value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(value);
}

void HealthBar::ApplyMaximum() {
    const std::int32_t maximum = maxHealth();
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        if (HealthHeart* heart = hearts[i].Get()) {
            const bool shown = static_cast<std::int64_t>(i) < maximum;
            if (heart->gameObject().activeSelf() != shown) {
                // Switching a heart on runs its `OnEnable`, which draws it filled until a health
                // event decides otherwise.
                heart->gameObject().SetActive(shown);
            }
        }
    }
}

void HealthBar::OnStatsInitialized() {
    ApplyMaximum();
    lastActiveHeart_ = platform::Handle<HealthHeart>(GetLastActiveHeart());
}

void HealthBar::UpdateHealthBar(const core::HealthInfo& info) {
    // The maximum may have been raised since the stats were built (an ability, a blessing).
    ApplyMaximum();
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        HealthHeart* heart = hearts[i].Get();
        if (heart == nullptr || !heart->gameObject().activeSelf()) {
            continue;
        }
        // With three hearts shown and a new health of 2, hearts 0 and 1 are filled and heart 2 is
        // emptied. `SetState` also hides the bubble, so the gauge stays off until the next
        // `UpdateBubbleFill`.
        heart->SetState(static_cast<std::int64_t>(i) < info.newHealth);
    }
    lastActiveHeart_ = platform::Handle<HealthHeart>(GetLastActiveHeart());
}

HealthHeart* HealthBar::GetLastActiveHeart() const {
    for (auto it = hearts.rbegin(); it != hearts.rend(); ++it) {
        HealthHeart* heart = it->Get();
        if (heart != nullptr && heart->gameObject().activeSelf() && heart->IsActive()) {
            return heart;
        }
    }
    return nullptr;
}

void HealthBar::UpdateBubbleFill(float fillAmount) {
    if (HealthHeart* heart = lastActiveHeart_.Get()) {
        heart->SetBubbleState(true);
        heart->SetBubbleFill(fillAmount);
    }
}

}  // namespace ui
