/*
 * Takes an enemy from full hit points to death. TakeDamage subtracts the hit and then either plays
 * the hurt reaction or hands over to Die, which shows death, swaps in the tombstone and raises the
 * event. The isDead flag makes death final: later hits are ignored, and Enemy reads the flag to
 * stop updating its state.
 */
#include "hazards/enemy_health.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/events.h"
#include "hazards/enemy_stat_provider.h"
#include "hazards/enemy_state.h"
#include "hazards/hazard_hooks.h"

namespace hazards {

void EnemyHealth::Awake() {
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
    // A hit before the first frame (tier scaling happens at start) finds the base hit points.
    currentHealth = startingHealth;
}

void EnemyHealth::Start() {
    if (const EnemyStatProvider* stats = GetComponent<EnemyStatProvider>()) {
        startingHealth = stats->GetStartingHealth(startingHealth);
    }
    currentHealth = startingHealth;
    // The flasher is created here, so a hit taken before Start skips the flash.
    flasher_.emplace(gameObject(), flashDuration, flashAmount);
}

void EnemyHealth::TakeDamage(const core::DamageInfo& damageInfo) {
    if (isDead) {
        return;
    }
    // A negative amount would heal; it counts as no damage.
    currentHealth = std::max(0, currentHealth - std::max(0, damageInfo.Amount()));
    if (damageInfo.IsCritical()) {
        HazardHooks::ShowFloatingText(std::to_string(damageInfo.Amount()), transform().position(),
                                      true);
    }
    audio::PlaySound("EnemyDamage");
    if (currentHealth <= 0) {
        Die();
        return;
    }
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetTrigger("Hurt");
    }
    if (flasher_) {
        // A new hit ends the flash still running, so two routines do not drive the same flasher.
        StopRoutine(flash_);
        // Two flashes of 0.1 s make one routine of 0.2 s.
        flash_ = StartRoutine(flasher_->DoFlash(flashDuration * static_cast<float>(flashTimes)));
    }
}

void EnemyHealth::Die() {
    // Set before anything else, so a hit arriving while death is handled returns early and the
    // event is not raised again.
    isDead = true;
    if (flasher_) {
        StopRoutine(flash_);
        // The stopped routine can no longer fade the flash out, so the amount is cleared by hand.
        flasher_->SetAmount(0.0f);
    }
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetInteger("Aggro", kEnemyDeadAnimation);
    }
    platform::Transform* tile = transform().parent();
    // Without a parent tile or a template the enemy object stays active and keeps showing its
    // death state.
    if (tile != nullptr && !tombstoneTemplate.empty()) {
        platform::Templates::Instantiate(tombstoneTemplate, tile);
        gameObject().SetActive(false);
    }
    audio::PlaySound("EnemyDeath");
    core::Events::onEnemyDeath.Trigger(this);
}

}  // namespace hazards
