/*
 * Passes contact with a collider tagged "Player" on to the parent trap found in Awake, along with
 * this part's own damage amount.
 */
#include "hazards/trap_part_collidable.h"

#include "hazards/trap.h"
#include "platform/physics.h"

namespace hazards {

void TrapPartCollidable::Awake() {
    trap_ = platform::Handle<Trap>(GetComponentInParent<Trap>(true));
}

void TrapPartCollidable::OnTriggerEnter2D(platform::Collider2D& other) {
    Trap* trap = trap_.Get();
    if (trap == nullptr || !other.CompareTag("Player")) {
        return;
    }
    trap->OnCollided(other, collisionDamage);
}

}  // namespace hazards
