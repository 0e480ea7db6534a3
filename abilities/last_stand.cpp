/*
 * Rescues the player from a fatal health change by healing inside the health notification, at most
 * once until the run state is reset. Deactivation drops the subscription but leaves the used flag
 * alone, so switching the ability off and on does not renew it.
 */
#include "abilities/last_stand.h"

#include "audio/sound_manager.h"
#include "core/events.h"
#include "player/player_health.h"

namespace abilities {

std::unique_ptr<Ability> LastStand::Clone() const {
    auto copy = std::make_unique<LastStand>();
    copy->CopyNamesFrom(*this);
    copy->healAmount = healAmount;
    return copy;
}

void LastStand::OnActivate() {
    onHealth_ = core::Events::onHealth.Subscribe(*this, &LastStand::OnHealthChanged);
}

void LastStand::OnDeactivate() {
    onHealth_.Reset();
}

void LastStand::OnHealthChanged(const core::HealthInfo& /*info*/) {
    player::PlayerHealth* playerHealth = health();
    // The live health: a listener before this one may already have healed.
    if (isUsed_ || playerHealth == nullptr || playerHealth->currentHealth() > 0 ||
        playerHealth->IsDead() || healAmount <= 0) {
        return;
    }
    // Set before the heal, so a health notification raised by that heal cannot trigger a second
    // one.
    isUsed_ = true;
    audio::PlaySound("AbilityLastStand");
    playerHealth->Heal(healAmount);
}

}  // namespace abilities
