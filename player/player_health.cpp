#include "player/player_health.h"

#include <algorithm>

#include "core/events.h"
#include "player/player.h"
#include "player/stat_manager.h"
#include "stats/stat_names.h"

namespace player {

void PlayerHealth::Initialize(Player& player) {
    player_ = player;
}

void PlayerHealth::OnEnable() {
    // Subscribed before any Start, so the player's InitializeStats at start reaches it.
    if (StatManager* stats = StatManager::Instance()) {
        statsInitialized_ =
            stats->StatsInitialized.Subscribe(*this, &PlayerHealth::OnStatsInitialized);
    }
}

void PlayerHealth::OnDisable() {
    statsInitialized_.Reset();
}

void PlayerHealth::OnStatsInitialized() {
    if (StatManager* stats = StatManager::Instance()) {
        if (stats::Stat* maxHealth = stats->GetStat(stats::StatNames::maxHealth)) {
            SetHealth(maxHealth->GetIntValue());
        }
    }
}

void PlayerHealth::TakeDamage(const core::DamageInfo& damageInfo) {
    if (isDead_) {
        return;
    }
    const Player* player = player_.Get();
    if (!damageInfo.IsUnavoidable() && player != nullptr && player->IsGuarded()) {
        core::Events::onBlock.Trigger();
        return;
    }
    SetHealth(std::max(0, currentHealth_ - std::max(0, damageInfo.Amount())));
    if (currentHealth_ == 0) {
        isDead_ = true;
    }
}

void PlayerHealth::SetHealth(std::int32_t health) {
    if (health == currentHealth_) {
        return;
    }
    const core::HealthInfo info{currentHealth_, health};
    currentHealth_ = health;
    core::Events::onHealth.Trigger(info);
}

}  // namespace player
