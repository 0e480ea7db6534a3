/*
 * Turns critical hits into healing: while the ability is active its subscription calls the
 * handler, which sizes the heal from the maximum health stat as it stands at that moment.
 */
#include "abilities/heal_on_crit.h"

#include <cmath>

#include "core/events.h"
#include "player/player_health.h"
#include "player/stat_manager.h"
#include "stats/stat_names.h"

namespace abilities {

std::unique_ptr<Ability> HealOnCrit::Clone() const {
    auto copy = std::make_unique<HealOnCrit>();
    copy->CopyNamesFrom(*this);
    copy->healPercentage = healPercentage;
    return copy;
}

void HealOnCrit::OnActivate() {
    onCriticalHit_ = core::Events::onCriticalHit.Subscribe(*this, &HealOnCrit::OnCriticalHit);
}

void HealOnCrit::OnDeactivate() {
    onCriticalHit_.Reset();
}

void HealOnCrit::OnCriticalHit() {
    player::PlayerHealth* playerHealth = health();
    if (playerHealth == nullptr) {
        return;
    }
    const float maxHealth = player::StatManager::ValueOr(stats::StatNames::maxHealth, 0.0f);
    const float amount = std::floor(maxHealth * healPercentage / 100.0f);
    // With 7 maximum health at 20 percent, 1.4 floors to 1; with 4, 0.8 floors to 0 and no heal is
    // sent.
    if (amount >= 1.0f) {
        // The cap keeps the float within the range of the integer cast.
        playerHealth->Heal(static_cast<std::int32_t>(std::min(amount, 1.0e9f)));
    }
}

}  // namespace abilities
