/*
 * Drives an enemy from its horizontal distance to the player. Start scales its numbers and binds
 * the strike to an animation event; from then on Update picks a state each frame and passes it to
 * the animator. Damage does not come from Update: it comes from the attack animation calling
 * PerformAttack, or from the player entering the trigger. The dead flag of EnemyHealth on the same
 * object stops the state updates.
 */
#include "hazards/enemy.h"

#include "core/damage_info.h"
#include "hazards/enemy_health.h"
#include "hazards/enemy_stat_provider.h"
#include "hazards/player_damage.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/player_health.h"
#include "world/game_layers.h"

namespace hazards {

void Enemy::Awake() {
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
    enemyHealth_ = platform::Handle<EnemyHealth>(GetComponent<EnemyHealth>());
}

void Enemy::Start() {
    const platform::Vec2 at = transform().position();
    // Computed once from the starting position, so the strike circle does not follow an enemy that
    // moves later.
    attackOrigin = {at.x - 0.5f, at.y};
    playerLayerMask = platform::LayerMask::Bit(world::GameLayers::Player);
    aggroHash_ = platform::AnimatorCore::StringToHash("Aggro");
    if (const EnemyStatProvider* stats = GetComponent<EnemyStatProvider>()) {
        // Each field is both the base value and the result, so running this block twice would
        // scale the numbers twice.
        collisionDamage = stats->GetCollisionDamage(collisionDamage);
        attackDamage = stats->GetAttackDamage(attackDamage);
        attackDelay = stats->GetAttackDelay(attackDelay);
        aggroRange = stats->GetAggroRange(aggroRange);
        attackRange = stats->GetAttackRange(attackRange);
        attackRadius = stats->GetAttackRadius(attackRadius);
    }
    if (platform::Animator* animator = animator_.Get()) {
        // The callback holds a handle instead of a bare pointer and looks the enemy up again when
        // the event fires.
        animator->SetEventHandler(kAttackEvent, [self = platform::Handle<Enemy>(this)] {
            if (Enemy* enemy = self.Get()) {
                enemy->PerformAttack();
            }
        });
    }
}

EnemyState Enemy::ChooseState(float distance, bool playerAlive) const {
    // A dead player is not attacked, whatever the distance.
    if (!playerAlive) {
        return EnemyState::Aggro;
    }
    // With ranges 1 and 2, a distance of 0.8 attacks, 1.5 is aggro, 2.5 is idle and -0.3 is aggro.
    if (distance >= 0.0f && distance <= attackRange) {
        return EnemyState::Attack;
    }
    if (distance < 0.0f) {
        // The player has passed: it stays angry at the back it sees.
        return EnemyState::Aggro;
    }
    return distance <= aggroRange ? EnemyState::Aggro : EnemyState::Idle;
}

void Enemy::Update() {
    const EnemyHealth* health = enemyHealth_.Get();
    // Returning here keeps SetState from overwriting the death value that EnemyHealth writes to
    // the same "Aggro" animator parameter.
    if (health != nullptr && health->isDead) {
        return;
    }
    const player::Player* player = player::Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Runs before SetState so that the frame on which the wait ends can already start the attack
    // animation.
    if (isFirstAttack && firstAttackPending_ && platform::Time::time() >= firstAttackAt_) {
        isFirstAttack = false;
    }
    distanceToPlayer = transform().position().x - player->transform().position().x;
    const player::PlayerHealth* playerHealth = player->Health();
    // A player without a health component counts as alive.
    const bool playerAlive = playerHealth == nullptr || playerHealth->currentHealth() > 0;
    SetState(ChooseState(distanceToPlayer, playerAlive));
    switch (currentState) {
        case EnemyState::Idle:
            HandleIdleState();
            break;
        case EnemyState::Aggro:
            HandleAggroState();
            break;
        case EnemyState::Attack:
            HandleAttackState();
            break;
    }
}

void Enemy::SetState(EnemyState state) {
    currentState = state;
    if (state == EnemyState::Attack && isFirstAttack) {
        // The first wait to start is the first to end, so only the earliest one counts.
        if (!firstAttackPending_) {
            // The deadline is set once and keeps running if the player leaves the range. With a
            // delay of 0.5 and entry at time 10, the first frame at 10.5 or later clears
            // isFirstAttack.
            firstAttackPending_ = true;
            firstAttackAt_ = platform::Time::time() + attackDelay;
        }
        // During the wait currentState is already Attack, but the animator keeps its previous
        // value, so the attack animation is not started yet.
        return;
    }
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetInteger(aggroHash_, static_cast<int>(state));
    }
}

void Enemy::PerformAttack() {
    // The overlap is tested at the moment of the event, so a player who has left the circle by
    // then is not hurt.
    if (platform::Physics2D::OverlapCircle(attackOrigin, attackRadius, playerLayerMask) ==
        nullptr) {
        return;
    }
    PlayerDamage::Hurt(core::DamageInfo::Create(attackDamage, false, false, "enemy", "melee"));
}

void Enemy::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    const EnemyHealth* health = enemyHealth_.Get();
    // An enemy with no hit points left does no contact damage; one without an EnemyHealth
    // component still does.
    if (health != nullptr && health->currentHealth <= 0) {
        return;
    }
    PlayerDamage::Hurt(
        core::DamageInfo::Create(collisionDamage, false, false, "enemy:collision", "melee"));
}

}  // namespace hazards
