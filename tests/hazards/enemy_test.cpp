/*
 * Covers how an enemy picks its state from the player's distance, when its attacks and its touch
 * do harm, how it takes damage and dies, and how the world tier scales its stats. HazardEnv
 * supplies the player, spawns enemies from a record and collects blocks, damage texts and sounds
 * for the checks. Enemies update as frames are stepped, so a test places the player, steps frames
 * and then reads the state. Several tests call PerformAttack, OnTriggerEnter2D or TakeDamage
 * directly, to check one effect without waiting for the animation or physics.
 */
#include "hazards/enemy.h"

#include <gtest/gtest.h>

#include "core/events.h"
#include "hazard_test_env.h"
#include "hazards/enemy_health.h"
#include "hazards/enemy_stat_provider.h"
#include "platform/log.h"
#include "world/ld.h"

namespace hazards {
namespace {

using testing::HazardEnv;
using testing::MeleeRecord;

class EnemyTest : public ::testing::Test {
protected:
    // The tier is static, so a test that raises it would otherwise scale the enemies of later
    // tests.
    void TearDown() override { world::LD::currentTier = world::TierLevel::Tier1; }

    // This is what the animator was told, which can lag behind currentState while the first attack
    // is being delayed.
    int AnimatorAggro(const Enemy& enemy) const {
        return enemy.GetComponent<platform::Animator>()->GetInteger("Aggro");
    }

    HazardEnv hz;
};

struct DistanceCase {
    float distance;
    EnemyState state;
};

// attackRange 1 and aggroRange 2; the distance is the enemy's x minus the player's.
class EnemyDistanceTest : public EnemyTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(EnemyDistanceTest, DistanceChoosesTheStateAndTheAnimation) {
    Enemy& enemy = hz.SpawnEnemy(MeleeRecord(), 10.0f);
    // With the flag set, the animator would be held back from Attack for the delay, and the two
    // attack cases could not match.
    enemy.isFirstAttack = false;
    // A case distance of 1.5 puts the player at 8.5; the negative one puts the player at 10.1,
    // just past the enemy.
    hz.PlacePlayer(10.0f - GetParam().distance);
    hz.env.Frames(2);
    EXPECT_NEAR(enemy.distanceToPlayer, GetParam().distance, 0.01f);
    EXPECT_EQ(enemy.currentState, GetParam().state);
    EXPECT_EQ(AnimatorAggro(enemy), static_cast<int>(GetParam().state));
}

// The attack range includes both of its ends, 1.0 and 0.0. At -0.1 the player is already behind
// the enemy, which stays aggressive but no longer attacks.
INSTANTIATE_TEST_SUITE_P(Ranges, EnemyDistanceTest,
                         ::testing::Values(DistanceCase{2.5f, EnemyState::Idle},
                                           DistanceCase{1.5f, EnemyState::Aggro},
                                           DistanceCase{1.0f, EnemyState::Attack},
                                           DistanceCase{0.0f, EnemyState::Attack},
                                           DistanceCase{-0.1f, EnemyState::Aggro}));

TEST_F(EnemyTest, ADeadPlayerMakesEveryLivingEnemyAggressive) {
    // At distance 1 this enemy would attack a living player, and the one at 20 would idle. Both
    // ending in Aggro shows that the player's death overrides distance.
    Enemy& near = hz.SpawnEnemy(MeleeRecord(), 1.0f);
    Enemy& far = hz.SpawnEnemy(MeleeRecord(), 20.0f);
    hz.health().TakeDamage(core::DamageInfo::Create(100, false, true, "test", "melee"));
    hz.env.Frames(2);
    EXPECT_EQ(near.currentState, EnemyState::Aggro);
    EXPECT_EQ(far.currentState, EnemyState::Aggro);
}

TEST_F(EnemyTest, TheFirstAttackWaitsItsDelayEvenIfThePlayerStepsBack) {
    EnemyRecord record = MeleeRecord();
    record.attackDelay = 0.5f;
    Enemy& enemy = hz.SpawnEnemy(record, 10.0f);
    hz.PlacePlayer(9.0f);
    hz.env.Frames(3);
    EXPECT_EQ(enemy.currentState, EnemyState::Attack);
    EXPECT_TRUE(enemy.isFirstAttack);
    // The state is already Attack, but the animator is not told yet, and that is what postpones
    // the first blow.
    EXPECT_NE(AnimatorAggro(enemy), static_cast<int>(EnemyState::Attack));
    // Out of range again before the delay ends: the flag still clears on time.
    hz.PlacePlayer(7.5f);
    // At 60 frames a second, 3 + 15 frames are about 0.3 s, still inside the 0.5 s delay. The 20
    // that follow bring it to about 0.63 s, past the end.
    hz.env.Frames(15);
    EXPECT_TRUE(enemy.isFirstAttack);
    hz.env.Frames(20);
    EXPECT_FALSE(enemy.isFirstAttack);
    hz.PlacePlayer(9.0f);
    hz.env.Frames(2);
    EXPECT_EQ(AnimatorAggro(enemy), static_cast<int>(EnemyState::Attack));
}

TEST_F(EnemyTest, TheStrikeHurtsAPlayerInsideItsCircleOnly) {
    Enemy& enemy = hz.SpawnEnemy(MeleeRecord(), 10.0f);
    hz.PlacePlayer(9.0f);
    hz.env.Frames(2);
    const int before = hz.hearts();
    enemy.PerformAttack();
    EXPECT_EQ(hz.hearts(), before - 1);
    hz.PlacePlayer(6.0f);
    hz.env.Frames(70);
    // The hearts are read again after the wait, so the comparison covers this one strike and
    // nothing that happened during those frames.
    const int after = hz.hearts();
    enemy.PerformAttack();
    EXPECT_EQ(hz.hearts(), after);
}

TEST_F(EnemyTest, TheAttackAnimationStrikesAndAGuardBlocksIt) {
    Enemy& enemy = hz.SpawnEnemy(MeleeRecord(), 1.0f);
    hz.Guard(true);
    const int before = hz.hearts();
    // PerformAttack is not called here; the blow has to come from the running animation. More than
    // one may fall within these frames, hence at least one block and not exactly one.
    hz.env.Frames(120);
    EXPECT_EQ(enemy.currentState, EnemyState::Attack);
    EXPECT_GE(hz.blocks, 1) << "the animation event struck";
    EXPECT_EQ(hz.hearts(), before);
}

TEST_F(EnemyTest, TouchingALivingEnemyHurtsAndADeadOneDoesNot) {
    EnemyRecord record = MeleeRecord();
    record.collisionDamage = 2;
    // The short range keeps the enemy from attacking, so the hearts lost come from contact alone.
    record.attackRange = 0.1f;
    Enemy& enemy = hz.SpawnEnemy(record, 5.0f);
    hz.env.Frames(2);
    const int before = hz.hearts();
    enemy.OnTriggerEnter2D(*hz.player().GetComponent<platform::Collider2D>());
    EXPECT_EQ(hz.hearts(), before - 2);
    // Health is set directly because a kill through TakeDamage would also deactivate the object.
    enemy.GetComponent<EnemyHealth>()->currentHealth = 0;
    enemy.OnTriggerEnter2D(*hz.player().GetComponent<platform::Collider2D>());
    EXPECT_EQ(hz.hearts(), before - 2);
}

TEST_F(EnemyTest, ACriticalKillShowsItsAmountLeavesATombstoneAndDiesOnce) {
    EnemyRecord record = MeleeRecord();
    record.startingHealth = 1;
    Enemy& enemy = hz.SpawnEnemy(record, 12.0f);
    hz.env.Frames(2);
    int deaths = 0;
    EnemyHealth* dying = nullptr;
    // The two addresses serve as the key under which the listener is removed. It captures locals
    // by reference, so it must be removed before this test returns, as the event is static.
    core::Events::onEnemyDeath.Add(&deaths, &deaths, [&](EnemyHealth* health) {
        ++deaths;
        dying = health;
    });
    EnemyHealth& health = *enemy.GetComponent<EnemyHealth>();
    health.TakeDamage(core::DamageInfo::Create(2, true, false, "unknown", "melee"));
    // The enemy is already dead, so this hit must add no second death, text or sound. The first
    // hit took 2 from a health of 1, and the result stops at 0.
    health.TakeDamage(core::DamageInfo::Create(2, true, false, "unknown", "melee"));
    core::Events::onEnemyDeath.Remove(&deaths, &deaths);

    EXPECT_EQ(health.currentHealth, 0);
    EXPECT_TRUE(health.isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(dying, &health);
    ASSERT_EQ(hz.texts.size(), 1u);
    EXPECT_EQ(hz.texts[0].text, "2");
    EXPECT_TRUE(hz.texts[0].critical);
    EXPECT_EQ(hz.sounds->Played(), std::vector<std::string>({"EnemyDamage", "EnemyDeath"}));
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    // The tombstone is looked for beside the enemy, under the same parent. As a child of the enemy
    // it would be hidden when the enemy is deactivated.
    platform::Transform* tile = enemy.transform().parent();
    bool tombstone = false;
    for (platform::Transform* child : tile->children()) {
        tombstone = tombstone || child->gameObject().name() == "tombstone";
    }
    EXPECT_TRUE(tombstone);
}

TEST_F(EnemyTest, AHitOfNothingSoundsAndFlashesWithoutHarm) {
    Enemy& enemy = hz.SpawnEnemy(MeleeRecord(), 12.0f);
    hz.env.Frames(2);
    EnemyHealth& health = *enemy.GetComponent<EnemyHealth>();
    health.TakeDamage(core::DamageInfo::Create(0, false, false, "unknown", "melee"));
    EXPECT_EQ(health.currentHealth, 2);
    EXPECT_TRUE(hz.texts.empty()) << "an ordinary hit shows no number";
    EXPECT_EQ(hz.sounds->Played(), std::vector<std::string>{"EnemyDamage"});
    // The flash starts within TakeDamage itself and fades over the following frames, reaching
    // exactly zero within 20.
    EXPECT_GT(enemy.GetComponent<platform::SpriteRenderer>()->GetFloat("_FlashAmount"), 0.0f);
    hz.env.Frames(20);
    EXPECT_EQ(enemy.GetComponent<platform::SpriteRenderer>()->GetFloat("_FlashAmount"), 0.0f);
}

TEST_F(EnemyTest, TierScalingRoundsWholeNumbersUpAndClampsTheTier) {
    EnemyRecord record = MeleeRecord();
    // One entry per tier, in order, with multipliers left out staying at 1. The second tier gives
    // 1.2 x 2 = 2.4 health, which becomes 3, while ranges are not rounded.
    record.tieredStats = {TierStats{}, TierStats{.startingHealthMultiplier = 1.2f},
                          TierStats{.attackDamageMultiplier = 1.5f,
                                    .startingHealthMultiplier = 1.5f,
                                    .aggroRangeMultiplier = 2.0f}};
    // The tier is read when the enemy starts.
    world::LD::currentTier = world::TierLevel::Tier3;
    Enemy& hard = hz.SpawnEnemy(record, 20.0f);
    hz.env.Frames(1);
    // The first enemy has started by now, so this change must leave its third-tier values alone.
    world::LD::currentTier = world::TierLevel::Tier2;
    Enemy& middle = hz.SpawnEnemy(record, 24.0f);
    hz.env.Frames(1);
    EXPECT_EQ(hard.GetComponent<EnemyHealth>()->startingHealth, 3) << "1.5 x 2";
    EXPECT_EQ(hard.attackDamage, 2) << "1.5 x 1 rounds up";
    EXPECT_FLOAT_EQ(hard.aggroRange, 4.0f);
    EXPECT_EQ(middle.GetComponent<EnemyHealth>()->currentHealth, 3) << "ceiling of 2.4";

    const EnemyStatProvider& stats = *hard.GetComponent<EnemyStatProvider>();
    EXPECT_EQ(stats.GetStartingHealth(2, 7), 3) << "a tier past the table uses its last entry";
    // A negative tier falls back to the first entry, whose multipliers of 1 return the base value.
    EXPECT_EQ(stats.GetStartingHealth(2, -1), 2);
}

TEST_F(EnemyTest, AnEmptyTierTableKeepsTheBaseValues) {
    // Capturing begins before the stats are queried, because the complaint about the empty table
    // is logged by those calls. They still return the base they were given instead of indexing the
    // table.
    platform::LogCapture log;
    platform::GameObject& object = platform::GameObject::Create("Bare");
    const EnemyStatProvider& stats = object.AddComponent<EnemyStatProvider>();
    world::LD::currentTier = world::TierLevel::Tier3;
    EXPECT_EQ(stats.GetStartingHealth(5), 5);
    EXPECT_EQ(stats.GetAttackDamage(2, 2), 2);
    EXPECT_FLOAT_EQ(stats.GetAttackRange(1.5f), 1.5f);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().message,
              "[EnemyStatProvider] Tiered Stats are not configured properly on 'Bare'.");
}

}  // namespace
}  // namespace hazards
