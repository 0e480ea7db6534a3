/*
 * Keeps one attack damage modifier on or off according to the player's current health ratio.
 * Activation builds the modifier and subscribes to health changes; each change recomputes the
 * ratio and passes the verdict to the switch, which compares it with what the stat really holds.
 * Deactivation uses the same switch to take the bonus away.
 */
#include "abilities/rage_on_low_health.h"

#include <algorithm>

#include "core/events.h"
#include "player/player_health.h"
#include "player/stat_manager.h"
#include "stats/stat.h"
#include "stats/stat_names.h"

namespace abilities {

std::unique_ptr<Ability> RageOnLowHealth::Clone() const {
    auto copy = std::make_unique<RageOnLowHealth>();
    copy->CopyNamesFrom(*this);
    copy->damageIncreasePercentage = damageIncreasePercentage;
    copy->lowHealthThreshold = lowHealthThreshold;
    return copy;
}

// Looked up afresh on each call: the pointer leads into the manager's map, so it must not be kept
// across a rebuild of the stats.
stats::Stat* RageOnLowHealth::DamageStat() {
    player::StatManager* manager = player::StatManager::Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    auto& all = manager->GetAllStats();
    const auto found = all.find(stats::StatNames::attackDamage);
    return found != all.end() ? &found->second : nullptr;
}

void RageOnLowHealth::OnActivate() {
    // Built before subscribing, because the switch cannot add a bonus without it. A new one per
    // activation also picks up a changed percentage.
    damageModifier_ = std::make_shared<const stats::StatModifier>(
        damageIncreasePercentage, std::string(stats::StatNames::attackDamage),
        stats::ModifierType::Additive);
    isActivated_ = false;
    onHealth_ = core::Events::onHealth.Subscribe(*this, &RageOnLowHealth::OnHealthChanged);
}

void RageOnLowHealth::OnDeactivate() {
    onHealth_.Reset();
    // Comes after the unsubscription, so no later health change can put the bonus back.
    SetRage(false);
}

void RageOnLowHealth::OnHealthChanged(const core::HealthInfo& /*info*/) {
    const player::PlayerHealth* playerHealth = health();
    if (playerHealth == nullptr) {
        return;
    }
    const float maxHealth = player::StatManager::ValueOr(stats::StatNames::maxHealth, 0.0f);
    // Written as a negation so that NaN is rejected along with zero and negative values before the
    // division.
    if (!(maxHealth > 0.0f)) {
        return;
    }
    const float ratio = static_cast<float>(playerHealth->currentHealth()) / maxHealth;
    // With a maximum of 10 and a threshold of 35, 3 health gives 0.3 and turns rage on, while 4
    // gives 0.4 and turns it off.
    SetRage(ratio < lowHealthThreshold / 100.0f);
}

void RageOnLowHealth::SetRage(bool on) {
    isActivated_ = on;
    stats::Stat* stat = DamageStat();
    if (stat == nullptr || !damageModifier_) {
        return;
    }
    // Asked of the stat itself: the stats may have been rebuilt since the modifier went on.
    const auto& modifiers = stat->modifiers();
    // Matches by pointer identity, so an equal bonus from another source is not mistaken for this
    // one, and repeated low-health changes do not stack it.
    const bool added =
        std::find(modifiers.begin(), modifiers.end(), damageModifier_) != modifiers.end();
    if (on && !added) {
        stat->AddModifier(damageModifier_);
    } else if (!on && added) {
        stat->RemoveModifier(damageModifier_.get());
    }
}

}  // namespace abilities
