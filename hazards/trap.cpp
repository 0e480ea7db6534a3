/*
 * Turns a part's touch into a hit on the player singleton, whichever collider was reported, and a
 * break into removal.
 */
#include "hazards/trap.h"

#include "hazards/player_damage.h"

namespace hazards {

void Trap::OnCollided(platform::Collider2D& other, std::int32_t damageAmount) {
    (void)other;
    PlayerDamage::Hurt(core::DamageInfo::Create(damageAmount, false, false, "trap", "melee"));
}

void Trap::OnBreak(const core::DamageInfo& damageInfo) {
    (void)damageInfo;
    platform::Destroy(gameObject());
}

}  // namespace hazards
