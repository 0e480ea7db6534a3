/*
 * Passes hazard hits to whatever takes damage. `Hurt` looks up the player's health through the
 * singleton and goes on to `Deal`; a caller holding only a touched object gets its target from
 * `FindDamageable` and calls `Deal` itself. Either way, the health comparison in `Deal` decides
 * whether the hit is reported.
 */
#include "hazards/player_damage.h"

#include "hazards/hazard_counter.h"
#include "platform/objects.h"
#include "player/player.h"
#include "player/player_health.h"

namespace hazards {

bool PlayerDamage::Hurt(const core::DamageInfo& info) {
    player::Player* player = player::Player::Instance();
    player::PlayerHealth* health = player != nullptr ? player->Health() : nullptr;
    if (health == nullptr) {
        return false;
    }
    Deal(*health, info);
    return true;
}

void PlayerDamage::Deal(core::IDamageable& target, const core::DamageInfo& info) {
    auto* health = dynamic_cast<player::PlayerHealth*>(&target);
    if (health == nullptr) {
        target.TakeDamage(info);
        return;
    }
    // Through a handle: the hit may end the run and take the player with it.
    const platform::Handle<player::PlayerHealth> alive(health);
    // Only a drop counts: health going from 3 to 2 is reported, while a blocked hit that leaves it
    // at 3 is not.
    const auto before = health->currentHealth();
    health->TakeDamage(info);
    if (const player::PlayerHealth* after = alive.Get();
        after != nullptr && after->currentHealth() < before) {
        HazardCounter::ReportHit(info);
    }
}

core::IDamageable* PlayerDamage::FindDamageable(platform::GameObject& object) {
    for (platform::Component* component : object.AllComponents()) {
        if (auto* damageable = dynamic_cast<core::IDamageable*>(component)) {
            return damageable;
        }
    }
    return nullptr;
}

}  // namespace hazards
