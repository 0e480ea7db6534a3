/*
 * Checks each ability kind against a live player in an `AbilityEnv`. A test sets the tuning
 * fields, calls `Initialize`, provokes the ability through a hit, a core event or stepped frames,
 * and reads hearts, stats or spawned objects before `Deactivate`. Initialization comes first
 * because an ability reacts only once it is attached to the player. Chances are set to 0 or 1, or
 * evasion is switched off, where a random roll would blur the result. `Coins` and `PlayerShots`
 * search the scene for what an ability spawned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "abilities/ability_test_env.h"
#include "abilities/bubble_shield.h"
#include "abilities/coin_drop_on_kill.h"
#include "abilities/heal_on_crit.h"
#include "abilities/last_stand.h"
#include "abilities/magnetic_aura.h"
#include "abilities/rage_on_low_health.h"
#include "abilities/shot_on_attack.h"
#include "hazards/pickup.h"
#include "hazards/projectile.h"
#include "player/stat_manager.h"
#include "stats/stat.h"

namespace abilities {
namespace {

using testing::AbilityEnv;

constexpr float kFrame = 1.0f / 60.0f;

// Charges `shield` fully: its delay, then its cooldown, in frame-sized steps.
void Charge(BubbleShield& shield) {
    // The cap of 2000 steps, about 33 seconds of game time, makes a shield that never charges fail
    // instead of hanging the run.
    for (int i = 0; i < 2000 && !shield.isCharged(); ++i) {
        shield.Step(kFrame);
    }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(shield.isCharged());
}

TEST(BubbleShieldTest, AChargedShieldAbsorbsOneHitWithoutBlockOrHurtWindow) {
    AbilityEnv env;
    BubbleShield shield;
    shield.Initialize(env.player());
    Charge(shield);
    ASSERT_NE(shield.bubble(), nullptr);
    EXPECT_TRUE(shield.bubble()->activeSelf()) << "a charged bubble shows";

    // The player starts with 3 hearts, so 3 afterwards means that nothing was lost. The block
    // counter and the hurt state are checked too, since either would mean the hit was handled by
    // another route.
    env.Hit(1);
    EXPECT_EQ(env.hearts(), 3);
    EXPECT_EQ(env.hazards.blocks, 0);
    EXPECT_FALSE(env.health().IsHurt());
    EXPECT_FALSE(shield.isCharged());
    EXPECT_FALSE(shield.bubble()->activeSelf());

    // No wait is needed before this hit: the absorbed one opened no hurt window that could swallow
    // it.
    env.Hit(1);
    EXPECT_EQ(env.hearts(), 2) << "one charge, one hit";
    shield.Deactivate();
}

TEST(BubbleShieldTest, AHitWhileChargingStartsTheChargeOver) {
    AbilityEnv env;
    BubbleShield shield;
    shield.Initialize(env.player());
    // 480 steps are 8 seconds, enough to get through the delay and past half of the cooldown. The
    // assertion below confirms it, so the later drop to 0 is a real loss of progress.
    for (int i = 0; i < 60 * 8; ++i) {
        shield.Step(kFrame);
    }
    ASSERT_GT(shield.cooldownProgress(), 0.5f);
    env.Hit(1);
    EXPECT_EQ(env.hearts(), 2);
    EXPECT_EQ(shield.cooldownProgress(), 0.0f);
    // The delay runs again first: 2 s in, nothing has charged yet.
    for (int i = 0; i < 60 * 2; ++i) {
        shield.Step(kFrame);
    }
    EXPECT_EQ(shield.cooldownProgress(), 0.0f);
    shield.Deactivate();
}

TEST(BubbleShieldTest, TheTrollsUnavoidableBlowIgnoresTheShield) {
    AbilityEnv env;
    BubbleShield shield;
    shield.Initialize(env.player());
    Charge(shield);
    // This call kills without asking the shield, whereas `Hit` lets a charged shield absorb the
    // damage.
    env.health().TakeFatalBlow("troll");
    EXPECT_TRUE(env.health().IsDead());
    EXPECT_TRUE(shield.isCharged()) << "the charge was not spent on it";
    shield.Deactivate();
}

TEST(BubbleShieldTest, AShieldThatEndedARunChargedArmsAgainInTheNext) {
    AbilityEnv env;
    BubbleShield shield;
    shield.Initialize(env.player());
    Charge(shield);
    // Ending with the charge unspent is the case that matters: both the charge and the avoidance
    // hook on the player's health must be gone, or they would leak into the next run.
    shield.Deactivate();  // the run ends with the bubble charged
    EXPECT_FALSE(env.health().DamageAvoidanceDelegate);

    shield.Initialize(env.player());  // the next run
    EXPECT_FALSE(shield.isCharged());
    Charge(shield);
    env.Hit(1);
    EXPECT_EQ(env.hearts(), 3) << "the second run's shield absorbs";
    shield.Deactivate();
}

TEST(LastStandTest, AFatalHitLeavesOneHeartOncePerRun) {
    AbilityEnv env;
    LastStand stand;
    stand.Initialize(env.player());
    // Taking 3 hearts to 2 first makes the next hit of 2 exactly fatal. The hurt window has to
    // pass in between, or that hit would not count.
    env.Hit(1);
    env.PastHurtWindow();
    ASSERT_EQ(env.hearts(), 2);

    env.Hit(2);
    EXPECT_EQ(env.hearts(), 1);
    EXPECT_FALSE(env.health().IsDead());
    EXPECT_TRUE(env.health().IsHurt()) << "the ordinary injury response";
    EXPECT_TRUE(stand.isUsed());

    // The rescue opened a hurt window of its own, so it must run out before the final hit can land
    // on the last heart.
    env.PastHurtWindow();
    env.Hit(1);
    EXPECT_TRUE(env.health().IsDead()) << "the next fatal hit kills";
    stand.Deactivate();
}

TEST(LastStandTest, ANewRunHasItsLastStandAgain) {
    AbilityEnv env;
    LastStand stand;
    stand.Initialize(env.player());
    // Three damage on three hearts is fatal at once, which spends the last stand in a single hit.
    env.Hit(3);
    ASSERT_TRUE(stand.isUsed());
    stand.Deactivate();

    stand.Initialize(env.player());
    EXPECT_FALSE(stand.isUsed());
    // The hurt window belongs to the player's health, not to the ability, so starting the ability
    // again does not end it.
    env.PastHurtWindow();
    env.Hit(1);
    EXPECT_EQ(env.hearts(), 1);
    EXPECT_FALSE(env.health().IsDead());
    stand.Deactivate();
}

TEST(RageTest, TheBonusIsAddedOnceAcrossOneTwoOne) {
    AbilityEnv env;
    player::StatManager& stats = *player::StatManager::Instance();
    // Zero evasion makes each hit land. A base damage of 5 gives the bonus a known starting point.
    stats.InitializeStats({.attackDamage = 5.0f, .evasionChance = 0.0f});
    RageOnLowHealth rage;
    rage.Initialize(env.player());
    stats::Stat& damage = *stats.GetStat("attackDamage");

    // Hearts go 3 to 1, which starts the rage, then to 2, which ends it, then back to 1.
    // `GetIntValue` rounds down, so a reading of 6 means a value from 6 up to, but not including,
    // 7.
    env.Hit(2);
    EXPECT_TRUE(rage.isActivated());
    EXPECT_EQ(damage.GetIntValue(), 6);
    env.health().Heal(1);
    EXPECT_FALSE(rage.isActivated());
    EXPECT_EQ(damage.GetIntValue(), 5);
    env.PastHurtWindow();
    env.Hit(1);
    EXPECT_EQ(damage.GetIntValue(), 6);
    // A `Stat` accepts the same modifier more than once, so the list length is what shows that the
    // first bonus was taken off before the second was added.
    EXPECT_EQ(damage.modifiers().size(), 1u) << "never twice";

    rage.Deactivate();
    EXPECT_EQ(damage.GetIntValue(), 5);
}

TEST(RageTest, RageJudgesTheLiveHealthAfterANestedHeal) {
    AbilityEnv env;
    player::StatManager& stats = *player::StatManager::Instance();
    stats.InitializeStats({.attackDamage = 5.0f, .evasionChance = 0.0f});
    // The last stand listens first and heals inside the change that took the hearts to 0: the
    // rage then hears that change with its stale 0 after the heal already brought 2 back.
    LastStand stand;
    stand.healAmount = 2;
    // The order of these two `Initialize` calls sets the order in which they hear a health change;
    // swapped, the rage would no longer get the stale value after the heal.
    stand.Initialize(env.player());
    RageOnLowHealth rage;
    rage.Initialize(env.player());
    env.Hit(3);
    ASSERT_EQ(env.hearts(), 2);
    EXPECT_FALSE(rage.isActivated());
    EXPECT_EQ(stats.GetStat("attackDamage")->GetIntValue(), 5);
    rage.Deactivate();
    stand.Deactivate();
}

TEST(RageTest, SwitchingOffAfterTheStatsWereRebuiltIsSafe) {
    AbilityEnv env;
    RageOnLowHealth rage;
    rage.Initialize(env.player());
    env.Hit(2);
    ASSERT_TRUE(rage.isActivated());
    // Rebuilding leaves an attack damage stat without the rage's modifier while the rage still
    // counts as active. `Deactivate` then has nothing to remove and must leave the new stat's list
    // empty.
    player::StatManager::Instance()->InitializeStats({.evasionChance = 0.0f});
    rage.Deactivate();
    EXPECT_TRUE(player::StatManager::Instance()->GetStat("attackDamage")->modifiers().empty());
}

TEST(HealOnCritTest, HealsTheShareOfMaximumHealthRoundedDown) {
    struct Case {
        float maxHealth;
        float percentage;
        std::int32_t healed;
    };
    // 20% of 3 is 0.6 and heals 0, 20% of 5 is exactly 1, 20% of 9 is 1.8 and heals 1, and 34% of
    // 6 is 2.04 and heals 2.
    for (const Case c :
         {Case{3.0f, 20.0f, 0}, Case{5.0f, 20.0f, 1}, Case{9.0f, 20.0f, 1}, Case{6.0f, 34.0f, 2}}) {
        AbilityEnv env;
        player::StatManager::Instance()->InitializeStats(
            {.maxHealth = c.maxHealth, .evasionChance = 0.0f});
        // Leaves one heart, so the player is alive and has room for the whole heal. The expected
        // total is therefore 1 plus the healed share.
        env.Hit(static_cast<std::int32_t>(c.maxHealth) - 1);
        HealOnCrit heal;
        heal.healPercentage = c.percentage;
        heal.Initialize(env.player());
        core::Events::onCriticalHit.Trigger();
        EXPECT_EQ(env.hearts(), 1 + c.healed) << c.maxHealth << " " << c.percentage;
        heal.Deactivate();
    }
}

// Returns pickups of whatever sort; the coin tests spawn none themselves, so what it finds are the
// drops.
std::vector<hazards::Pickup*> Coins() {
    return platform::FindObjectsOfType<hazards::Pickup>();
}

TEST(CoinDropTest, AtChanceOneCoinsDropOnTheEnemysTileOrWhereItStood) {
    AbilityEnv env;
    CoinDropOnKill drop;
    drop.dropChance = 1.0f;
    drop.dropAmount = 2;
    drop.Initialize(env.player());

    hazards::Enemy& onTile = env.hazards.SpawnEnemy(hazards::testing::MeleeRecord(), 6.0f);
    platform::Transform* tile = onTile.transform().parent();
    // Only the death event is raised. The enemy object itself stays, so its tile and position can
    // still be read.
    core::Events::onEnemyDeath.Trigger(onTile.GetComponent<hazards::EnemyHealth>());
    std::vector<hazards::Pickup*> coins = Coins();
    ASSERT_EQ(coins.size(), 2u);
    for (hazards::Pickup* coin : coins) {
        EXPECT_EQ(coin->transform().parent(), tile);
        // Coins appear 0.65 above the enemy; the loose enemy below shows the same offset, from 1
        // to 1.65.
        EXPECT_EQ(coin->transform().position(), (platform::Vec2{6.0f, 0.65f}));
        EXPECT_FALSE(coin->GetComponent<platform::Animator>()->enabled());
    }

    platform::GameObject& loose = platform::GameObject::Create("Loose enemy");
    {
        platform::BuildScope scope;
        hazards::HazardTemplates::BuildEnemy(loose, hazards::testing::MeleeRecord(), "");
    }
    loose.transform().SetPosition({9.0f, 1.0f});
    core::Events::onEnemyDeath.Trigger(loose.GetComponent<hazards::EnemyHealth>());
    coins = Coins();
    // The two coins of the first death are still there, so two more make four.
    ASSERT_EQ(coins.size(), 4u);
    // Counting by parent and position avoids relying on the order in which the search returns
    // objects.
    const auto atLoose = std::count_if(coins.begin(), coins.end(), [](hazards::Pickup* coin) {
        return coin->transform().parent() == nullptr &&
               coin->transform().position() == platform::Vec2{9.0f, 1.65f};
    });
    EXPECT_EQ(atLoose, 2);
    drop.Deactivate();
}

TEST(CoinDropTest, AtChanceZeroNothingDrops) {
    AbilityEnv env;
    CoinDropOnKill drop;
    drop.dropChance = 0.0f;
    drop.Initialize(env.player());
    hazards::Enemy& enemy = env.hazards.SpawnEnemy(hazards::testing::MeleeRecord(), 6.0f);
    // One quiet death would prove little. With a chance of one half, 20 in a row without a drop
    // would happen about once in a million runs.
    for (int i = 0; i < 20; ++i) {
        core::Events::onEnemyDeath.Trigger(enemy.GetComponent<hazards::EnemyHealth>());
    }
    EXPECT_TRUE(Coins().empty());
    drop.Deactivate();
}

TEST(MagneticAuraTest, PullsOnlyWhatIsInsideTheRadiusAndLandsItOnThePlayer) {
    AbilityEnv env;
    env.hazards.PlacePlayer(2.0f);
    env.Frames(2);
    // With the player at 2, the gem is 1 away and inside the radius of 1.5, while the coin is 4
    // away and outside it.
    platform::GameObject& near = env.hazards.Spawn("gem", {3.0f, 0.0f});
    platform::GameObject& far = env.hazards.Spawn("coin", {6.0f, 0.0f});
    // Collecting the gem destroys it, after which `near` dangles; the handle can still be asked
    // and then gives null.
    const platform::Handle<platform::GameObject> nearHandle = near.handle();
    env.Frames(1);
    MagneticAura magnet;
    magnet.magnetRadius = 1.5f;
    magnet.magnetSpeed = 5.0f;
    magnet.Initialize(env.player());

    env.Frames(1);
    const platform::Vec2 moved = near.transform().position();
    EXPECT_LT(moved.x, 3.0f);
    // 5 units per second over one frame is about 0.083, so the gem should stand near 2.917.
    EXPECT_NEAR(moved.x, 3.0f - 5.0f * kFrame, 0.01f) << "as far as the speed allows in a frame";
    EXPECT_EQ(far.transform().position(), (platform::Vec2{6.0f, 0.0f}));
    EXPECT_TRUE(far.GetComponent<platform::Animator>()->enabled());

    // Close enough to arrive within a frame: exactly on the player, no overshoot; the gem's
    // own contact then collects it.
    const platform::Vec2 now = env.player().transform().position();
    // A gap of 0.05 is less than the 0.083 covered in one step, so an unclamped move would carry
    // the gem past the player.
    near.transform().SetPosition(now + platform::Vec2{0.05f, 0.0f});
    magnet.Step(kFrame);
    EXPECT_EQ(near.transform().position(), now);
    const std::int32_t gems = core::GameManager::Session().gem();
    env.Frames(3);
    EXPECT_EQ(nearHandle.Get(), nullptr);
    EXPECT_GT(core::GameManager::Session().gem(), gems);
    EXPECT_EQ(far.transform().position(), (platform::Vec2{6.0f, 0.0f}));
    magnet.Deactivate();
}

std::vector<hazards::Projectile*> PlayerShots() {
    std::vector<hazards::Projectile*> shots = platform::FindObjectsOfType<hazards::Projectile>();
    // Direction is the only mark used to tell the player's shots from others: those not flying
    // right are dropped.
    std::erase_if(shots, [](hazards::Projectile* shot) {
        return shot->projectileDirection != hazards::ProjectileDirection::Right;
    });
    return shots;
}

TEST(ShotOnAttackTest, AShotLeavesFromTheShootingPointOrElseThePlayerAfterTheDelay) {
    // In the first case 5 frames are about 0.08 seconds, short of the 0.25 delay, and 20 more
    // bring the total to about 0.42, well past it.
    const struct {
        const char* name;
        bool shootingPoint;
        float delay;
        platform::Vec2 offset;
        int framesBeforeTheDelay;  // 0: nothing to wait for
        int framesAfter;
    } cases[] = {
        {"at the shooting point, offset, after the delay", true, 0.25f, {0.2f, 0.1f}, 5, 20},
        {"from the player without a shooting point", false, 0.0f, {0.0f, 0.0f}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AbilityEnv env;
        if (!c.shootingPoint) {
            // Clearing the handle forces the fallback to the player's own position.
            env.player().Combat()->shootingPoint.Reset();
        }
        ShotOnAttack shot;
        shot.procChance = 1.0f;
        shot.spawnDelay = c.delay;
        shot.spawnOffset = c.offset;
        shot.Initialize(env.player());
        const platform::Vec2 point =
            (c.shootingPoint ? env.player().Combat()->shootingPoint->transform().position()
                             : env.player().transform().position()) +
            c.offset;
        core::Events::onAttack.Trigger();
        if (c.framesBeforeTheDelay > 0) {
            env.Frames(c.framesBeforeTheDelay);
            EXPECT_TRUE(PlayerShots().empty()) << "not before the delay";
        }
        env.Frames(c.framesAfter);
        const std::vector<hazards::Projectile*> shots = PlayerShots();
        ASSERT_EQ(shots.size(), 1u);
        // The stored start is compared, not the current position, because the shot has already
        // been flying for some frames.
        EXPECT_NEAR(shots[0]->startPosition.x, point.x, 1e-4f);
        EXPECT_NEAR(shots[0]->startPosition.y, point.y, 1e-4f);
        shot.Deactivate();
    }
}

TEST(ShotOnAttackTest, NothingSpawnsWhenTheAbilityWentOffDuringTheDelay) {
    AbilityEnv env;
    ShotOnAttack shot;
    shot.procChance = 1.0f;
    shot.spawnDelay = 0.25f;
    shot.Initialize(env.player());
    core::Events::onAttack.Trigger();
    shot.Deactivate();
    // 30 frames are half a second, twice the delay, so a shot still pending would have appeared by
    // now.
    env.Frames(30);
    EXPECT_TRUE(PlayerShots().empty());
}

}  // namespace
}  // namespace abilities
