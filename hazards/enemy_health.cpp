#include "hazards/enemy_health.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events.h"
#include "hazards/enemy_stat_provider.h"
#include "hazards/enemy_state.h"
#include "hazards/hazard_hooks.h"
#include "platform/sprites.h"

namespace hazards {

void EnemyHealth::Awake() {
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
}

void EnemyHealth::Start() {
    if (const EnemyStatProvider* stats = GetComponent<EnemyStatProvider>()) {
        startingHealth = stats->GetStartingHealth(startingHealth);
    }
    currentHealth = startingHealth;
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
    HazardHooks::PlaySound("EnemyDamage");
    if (currentHealth <= 0) {
        Die();
        return;
    }
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetTrigger("Hurt");
    }
    StopRoutine(flash_);
    flash_ = StartRoutine(Flash(flashDuration * static_cast<float>(flashTimes)));
}

void EnemyHealth::Die() {
    isDead = true;
    StopRoutine(flash_);
    SetFlash(0.0f);
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetInteger("Aggro", kEnemyDeadAnimation);
    }
    platform::Transform* tile = transform().parent();
    if (tile != nullptr && !tombstoneTemplate.empty()) {
        platform::Templates::Instantiate(tombstoneTemplate, tile);
        gameObject().SetActive(false);
    }
    HazardHooks::PlaySound("EnemyDeath");
    core::Events::onEnemyDeath.Trigger(this);
}

platform::Routine EnemyHealth::Flash(float totalDuration) {
    if (flashDuration <= 0.0f || totalDuration < flashDuration) {
        co_return;
    }
    const int flashes = static_cast<int>(std::floor(totalDuration / flashDuration));
    const float half = totalDuration / static_cast<float>(flashes) * 0.5f;
    for (int i = 0; i < flashes; ++i) {
        SetFlash(flashAmount);
        co_await platform::WaitForSeconds{half};
        SetFlash(0.0f);
        co_await platform::WaitForSeconds{half};
    }
}

void EnemyHealth::SetFlash(float amount) {
    for (platform::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        if (renderer->HasFloat("_FlashAmount")) {
            renderer->SetFloat("_FlashAmount", amount);
        }
    }
}

}  // namespace hazards
