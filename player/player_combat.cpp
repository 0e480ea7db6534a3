/*
 * Carries out the melee strike and the guard. `Attack` drops the guard, collects the colliders in
 * range, deals each its own damage through `CalculateDamage`, and then sets the time of the next
 * strike. `Defense` raises a flag that `PlayerHealth` reads through the player when a hit arrives;
 * a blocked hit comes back as onBlock, which `OnBlock` answers with animation and sound. Stats are
 * read at each use, so a changed value counts from the next read.
 */
#include "player/player_combat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "audio/sound_manager.h"
#include "core/damageable.h"
#include "core/events.h"
#include "platform/animation.h"
#include "platform/random.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/player_locomotion.h"
#include "player/stat_manager.h"
#include "stats/stat_names.h"

namespace player {

void PlayerCombat::Initialize(Player& player) {
    player_ = player;
    animator_ = platform::Handle(player.Animator());
}

void PlayerCombat::OnEnable() {
    onBlock_ = core::Events::onBlock.Subscribe(*this, &PlayerCombat::OnBlock);
}

void PlayerCombat::OnDisable() {
    onBlock_.Reset();
}

float PlayerCombat::attackRate() const {
    // The floor keeps the division in `Attack` finite. It stands first because `std::max` returns
    // its first argument when the comparison fails, so a NaN stat gives the floor as well.
    return std::max(kMinimumAttackRate, StatManager::ValueOr(stats::StatNames::attackRate, 2.0f));
}

float PlayerCombat::attackRange() const {
    return StatManager::ValueOr(stats::StatNames::attackRange, 0.5f);
}

std::int32_t PlayerCombat::attackDamage() const {
    return stats::Stat::FloorToInt(StatManager::ValueOr(stats::StatNames::attackDamage, 1.0f));
}

float PlayerCombat::critChance() const {
    return StatManager::ValueOr(stats::StatNames::critChance, 2.0f);
}

float PlayerCombat::critDamage() const {
    return StatManager::ValueOr(stats::StatNames::critDamage, 50.0f);
}

void PlayerCombat::Attack() {
    const float now = platform::Time::time();
    // A strike exactly at `nextAttackTime` is allowed. A press during the cooldown leaves before
    // `CancelDefense`, so it does not lower the guard.
    if (now < nextAttackTime) {
        return;
    }
    core::Events::onAttack.Trigger();
    CancelDefense();
    if (platform::Animator* animator = animator_.Get()) {
        // Set ahead of the trigger, so the animation it starts finds the new style.
        animator->SetInteger("AttackStyle", platform::Random::Range(0, 2));
        animator->SetTrigger("Attack");
    }
    audio::PlaySound("PlayerSlash");

    const platform::GameObject* point = attackPoint.Get();
    const platform::Vec2 centre =
        point != nullptr ? point->transform().position() : transform().position();
    // Handles, since a hit may destroy what the query returned.
    std::vector<platform::Handle<platform::Collider2D>> hits;
    for (platform::Collider2D* collider :
         platform::Physics2D::OverlapCircleAll(centre, attackRange(), enemyLayers)) {
        hits.emplace_back(collider);
    }
    for (const auto& hit : hits) {
        bool isCritical = false;
        const std::int32_t amount = CalculateDamage(attackDamage(), isCritical);
        // Empty when an earlier hit in this loop has destroyed the collider.
        platform::Collider2D* collider = hit.Get();
        if (collider == nullptr) {
            continue;
        }
        core::IDamageable* target = nullptr;
        for (platform::Component* component : collider->gameObject().AllComponents()) {
            // The first damageable component on the collider's object takes the hit; further ones
            // are ignored. An object with two colliders in range is struck twice.
            if ((target = dynamic_cast<core::IDamageable*>(component)) != nullptr) {
                break;
            }
        }
        if (target != nullptr) {
            target->TakeDamage(
                core::DamageInfo::Create(amount, isCritical, false, "unknown", "melee"));
        }
    }
    // Counted from the start of the strike, even when nothing was hit: at time 10 with rate 2 the
    // next strike is possible at 10.5.
    nextAttackTime = now + 1.0f / attackRate();
}

std::int32_t PlayerCombat::CalculateDamage(std::int32_t baseDamage, bool& isCritical) {
    isCritical = false;
    const float roll = criticalRoll ? criticalRoll() : platform::Random::Range(0.0f, 100.0f);
    // The limit itself is critical: with a chance of 2, rolls of 1.5 and 2 are critical and 2.1 is
    // not.
    if (roll > critChance()) {
        return baseDamage;
    }
    // With a 50 percent bonus, base 1 gives 1.5 and base 3 gives 4.5 before rounding.
    const float amount =
        static_cast<float>(baseDamage) + (critDamage() / 100.0f) * static_cast<float>(baseDamage);
    // Halves go to the even neighbour: 1.5 gives 2, 4.5 gives 4.
    // A huge bonus would overflow the int (undefined); the hit then deals the most an int holds.
    const double nearest = std::nearbyint(static_cast<double>(amount));
    // NaN would pass through the clamp and make the cast undefined, so it falls back to the base
    // damage. The clamp works in double because a float cannot hold the largest int exactly.
    const auto rounded = std::isnan(nearest)
                             ? baseDamage
                             : static_cast<std::int32_t>(std::clamp(
                                   nearest, double{std::numeric_limits<std::int32_t>::min()},
                                   double{std::numeric_limits<std::int32_t>::max()}));
    core::Events::onCriticalHit.Trigger();
    isCritical = true;
    return rounded;
}

void PlayerCombat::Defense() {
    const Player* player = player_.Get();
    const PlayerLocomotion* locomotion = player != nullptr ? player->Locomotion() : nullptr;
    // A missing player or locomotion counts as not standing, so the guard stays as it was.
    if (locomotion == nullptr || !locomotion->RawGrounded()) {
        return;
    }
    core::Events::onDefense.Trigger();
    IsGuarded = true;
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetBool("isDefense", true);
    }
}

void PlayerCombat::CancelDefense() {
    IsGuarded = false;
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetBool("isDefense", false);
    }
}

void PlayerCombat::OnBlock() {
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetTrigger("Block");
    }
    audio::PlaySound("PlayerBlock");
}

}  // namespace player
