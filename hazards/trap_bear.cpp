/*
 * Runs a one-shot trap. The player's touch sets the snapped flag, starts the animation, deals the
 * hit and launches `Vanish`, which waits out the animation and the delay before removing the
 * object. A strike removes it directly, whether or not it has snapped.
 */
#include "hazards/trap_bear.h"

#include "audio/sound_manager.h"
#include "core/damage_info.h"
#include "hazards/player_damage.h"
#include "platform/physics.h"

namespace hazards {

void TrapBear::Awake() {
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
}

void TrapBear::OnTriggerEnter2D(platform::Collider2D& other) {
    if (snapped_ || !other.CompareTag("Player")) {
        return;
    }
    snapped_ = true;
    int armedState = 0;
    if (platform::Animator* animator = animator_.Get()) {
        // The state must be read before the trigger is set, because `Vanish` recognises the start
        // of the snap by the hash changing from this one.
        armedState = animator->GetCurrentStateInfo(0).nameHash;
        animator->SetTrigger("Snap");
    }
    audio::PlaySound("TrapSnap");
    PlayerDamage::Hurt(core::DamageInfo::Create(attackDamage, false, false, "trap:bear", "melee"));
    StartRoutine(Vanish(armedState));
}

platform::Routine TrapBear::Vanish(int armedState) {
    if (animator_.Get() != nullptr) {
        // The armed state loops and is long past one pass: first wait for the snap to begin,
        // then for the snap itself to play through.
        co_await platform::WaitUntil{[this, armedState] {
            const platform::Animator* animator = animator_.Get();
            return animator == nullptr || animator->GetCurrentStateInfo(0).nameHash != armedState;
        }};
        // A normalized time of 1 is one full pass. Both waits also end if the animator disappears,
        // so the trap cannot linger forever.
        co_await platform::WaitUntil{[this] {
            const platform::Animator* animator = animator_.Get();
            return animator == nullptr || animator->GetCurrentStateInfo(0).normalizedTime > 1.0f;
        }};
    }
    co_await platform::WaitForSeconds{vanishDelay};
    platform::Destroy(gameObject());
}

void TrapBear::TakeDamage(const core::DamageInfo& damageInfo) {
    (void)damageInfo;
    platform::Destroy(gameObject());
}

}  // namespace hazards
