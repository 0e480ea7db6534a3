/*
 * Turns a hit on this part into a break of the parent trap that Awake looked up.
 */
#include "hazards/trap_part_damageable.h"

#include "hazards/trap.h"

namespace hazards {

void TrapPartDamageable::Awake() {
    trap_ = platform::Handle<Trap>(GetComponentInParent<Trap>(true));
}

void TrapPartDamageable::TakeDamage(const core::DamageInfo& damageInfo) {
    if (Trap* trap = trap_.Get()) {
        trap->OnBreak(damageInfo);
    }
}

}  // namespace hazards
