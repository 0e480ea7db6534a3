/*
 * Checks how an attack turns character stats into damage: when a hit is critical, how the result
 * is rounded and limited, how often a swing may start, and what a swing does to the guard. The
 * arithmetic is tested by calling CalculateDamage directly, while Attack runs the path through the
 * colliders into Target, which keeps what it received. The fixture loads a run for each test,
 * UseSheet swaps the stats, and event counters and a sound probe record the side effects.
 */
#include "player/player_combat.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_probe.h"
#include "core/damageable.h"
#include "core/events.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_health.h"
#include "player/stat_manager.h"
#include "run_test_env.h"

namespace player {
namespace {

// Stands in for an enemy that can be hurt. The expectations sit inside TakeDamage, so they run
// once per delivered hit and prove nothing if no hit arrives; tests must also check the size of
// amounts.
class Target final : public platform::Component, public core::IDamageable {
public:
    void TakeDamage(const core::DamageInfo& info) override {
        amounts.push_back(info.Amount());
        critical.push_back(info.IsCritical());
        EXPECT_EQ(info.Type(), "melee");
        EXPECT_EQ(info.Source(), "unknown");
        EXPECT_FALSE(info.IsUnavoidable());
    }
    std::vector<int> amounts;
    std::vector<bool> critical;
};

class CombatTest : public ::testing::Test {
protected:
    // The combat component is fetched after 30 frames, once the run has started and settled. Each
    // handler is registered under the fixture and a counter's address, and TearDown needs the same
    // pair to remove it.
    void SetUp() override {
        env.LoadRun({.autoplay = false});
        env.Frames(30);
        combat = Player::Instance()->Combat();
        core::Events::onAttack.Add(this, &attacks, [this] { ++attacks; });
        core::Events::onCriticalHit.Add(this, &criticals, [this] { ++criticals; });
        sounds = std::make_unique<audio::testing::SoundProbe>(
            std::vector<std::string>{"PlayerSlash", "PlayerBlock"});
    }
    void TearDown() override {
        core::Events::onAttack.Remove(this, &attacks);
        core::Events::onCriticalHit.Remove(this, &criticals);
        sounds.reset();
    }
    void UseSheet(CharacterSheet sheet) { StatManager::Instance()->InitializeStats(sheet); }
    /// A collider on the enemy layer at the attack point, with or without a damage receiver.
    Target* PlaceEnemy(bool damageable) {
        auto& enemy = platform::GameObject::Create("Enemy");
        enemy.SetLayer(world::GameLayers::Enemies);
        // The enemy sits exactly on the attack point, so the swing's circle covers it wherever the
        // character stands.
        enemy.transform().SetPosition(combat->attackPoint->transform().position());
        enemy.AddComponent<platform::BoxCollider2D>(
            platform::BoxColliderDef{.size = {0.4f, 0.4f}, .isTrigger = true});
        // Null means the collider was created without a receiver, so only callers that pass true
        // may use the result.
        return damageable ? &enemy.AddComponent<Target>() : nullptr;
    }

    // Declared first and therefore destroyed last, after the probe and the counters that depend on
    // the run.
    testing::RunEnv env;
    PlayerCombat* combat = nullptr;
    int attacks = 0;
    int criticals = 0;
    std::unique_ptr<audio::testing::SoundProbe> sounds;
};

// The roll is compared inclusively: a roll equal to the chance is critical. So 50 at a chance of
// 50 counts and 50.01 does not, and even a chance of 0 is critical when the roll is exactly 0.
TEST_F(CombatTest, TheCriticalRollAtItsBounds) {
    const struct {
        float chance;
        float roll;
        bool critical;
    } cases[] = {
        {0, 0, true}, {0, 0.001f, false}, {100, 100, true}, {50, 50, true}, {50, 50.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + " at " + std::to_string(c.roll));
        CharacterSheet sheet;
        sheet.critChance = c.chance;
        UseSheet(sheet);
        combat->criticalRoll = [&c] { return c.roll; };
        bool isCritical = false;
        combat->CalculateDamage(1, isCritical);
        EXPECT_EQ(isCritical, c.critical);
    }
}

// Leaves criticalRoll as the component set it. The fixed seed makes the 1000 rolls repeatable,
// which matters at a chance of 0, where a roll of exactly 0 would still count.
TEST_F(CombatTest, SeededRollsNeverCritAtZeroAndAlwaysAtHundred) {
    for (float chance : {0.0f, 100.0f}) {
        SCOPED_TRACE(chance);
        platform::Random::SetSeed(7);
        CharacterSheet sheet;
        sheet.critChance = chance;
        UseSheet(sheet);
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            bool isCritical = false;
            combat->CalculateDamage(1, isCritical);
            hits += isCritical ? 1 : 0;
        }
        EXPECT_EQ(hits, chance > 0 ? 1000 : 0);
    }
}

TEST_F(CombatTest, CriticalDamageRoundsHalvesToEven) {
    // With a bonus of 50 percent, 1 becomes 1.5 and rounds to 2, 3 becomes 4.5 and rounds to 4,
    // and 5 becomes 7.5 and rounds to 8. Rounding halves upwards would give 5 in the second row.
    // In the last row 4.4 is no half and simply goes to 4.
    const struct {
        int base;
        float bonus;
        int expected;
    } cases[] = {{1, 50, 2}, {3, 50, 4}, {5, 50, 8}, {2, 100, 4}, {4, 10, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        CharacterSheet sheet;
        sheet.critChance = 100;
        sheet.critDamage = c.bonus;
        UseSheet(sheet);
        bool isCritical = false;
        EXPECT_EQ(combat->CalculateDamage(c.base, isCritical), c.expected);
        EXPECT_TRUE(isCritical);
    }
    // The event comes from CalculateDamage itself, once per critical result, since no attack was
    // made here.
    EXPECT_EQ(criticals, 5);
}

// The first two rows overflow in the attack damage stat, the last two in the critical bonus: 1
// raised by 1e12 percent is about 1e10, far above 2147483647. Both must stop at the nearest end of
// the range and keep their sign.
TEST_F(CombatTest, HugeDamageHoldsAtTheIntsEnds) {
    const struct {
        float damage;
        float bonus;
        int base;
        std::int32_t expected;
    } cases[] = {
        {1e12f, 50, 0, std::numeric_limits<std::int32_t>::max()},
        {-1e12f, 50, 0, std::numeric_limits<std::int32_t>::min()},
        {1, 1e12f, 1, std::numeric_limits<std::int32_t>::max()},
        {1, 1e12f, -1, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " +" + std::to_string(c.bonus) + "%");
        CharacterSheet sheet;
        sheet.attackDamage = c.damage;
        sheet.critDamage = c.bonus;
        sheet.critChance = 100;
        UseSheet(sheet);
        bool isCritical = false;
        // A base of 0 in the table means the damage is read from the stat, which must already be
        // limited before the bonus is applied.
        const int base = c.base != 0 ? c.base : combat->attackDamage();
        EXPECT_EQ(combat->CalculateDamage(base, isCritical), c.expected);
        EXPECT_TRUE(isCritical);
    }
}

// A rate of 2 attacks per second gives a cooldown of 0.5 s. The press at 0.3 s is dropped and the
// one at 0.5 s goes through, so three presses make two attacks.
TEST_F(CombatTest, TheAttackRateGatesPresses) {
    CharacterSheet sheet;
    sheet.attackRate = 2;
    UseSheet(sheet);
    const float start = platform::Time::time();
    const auto pressAt = [&](float seconds) {
        // The small tolerance keeps float rounding from pushing a press one frame past its time.
        env.FramesUntil([&] { return platform::Time::time() - start >= seconds - 1e-4f; });
        combat->Attack();
    };
    pressAt(0.0f);
    pressAt(0.3f);
    pressAt(0.5f);
    EXPECT_EQ(attacks, 2);
}

// A rate of 0 would make the cooldown 1/0, which is infinite, and a negative rate would put the
// next attack in the past. Both are raised to the minimum rate instead.
TEST_F(CombatTest, ANonPositiveAttackRateKeepsAFiniteCooldown) {
    for (float rate : {0.0f, -3.0f}) {
        SCOPED_TRACE(rate);
        CharacterSheet sheet;
        sheet.attackRate = rate;
        UseSheet(sheet);
        EXPECT_FLOAT_EQ(combat->attackRate(), PlayerCombat::kMinimumAttackRate);
        // Clears the long cooldown left by the previous rate, which would otherwise block this
        // attack.
        combat->nextAttackTime = 0;
        combat->Attack();
        EXPECT_TRUE(std::isfinite(combat->nextAttackTime));
        EXPECT_NEAR(combat->nextAttackTime - platform::Time::time(),
                    1.0f / PlayerCombat::kMinimumAttackRate, 1e-3f);
    }
}

TEST_F(CombatTest, AnEmptySwingStillCountsSoundsAndCoolsDown) {
    combat->Attack();
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(sounds->Played(), (std::vector<std::string>{"PlayerSlash"}));
    EXPECT_GT(combat->nextAttackTime, platform::Time::time());
}

// Each collider in the circle gets its own critical roll, whether or not it can take damage. Two
// colliders therefore raise two critical events, although only one hit is delivered.
TEST_F(CombatTest, HitsEveryDamageableInTheCircleAndRollsForEveryCollider) {
    CharacterSheet sheet;
    sheet.critChance = 100;
    sheet.attackDamage = 3;
    UseSheet(sheet);
    Target* target = PlaceEnemy(true);
    PlaceEnemy(false);
    env.Frames(1);
    combat->Attack();
    ASSERT_EQ(target->amounts.size(), 1u);
    EXPECT_EQ(target->amounts[0], 4);
    EXPECT_TRUE(target->critical[0]);
    EXPECT_EQ(criticals, 2);  // the receiver-less collider rolled too
}

TEST_F(CombatTest, AttackingLowersTheGuardFirst) {
    combat->Defense();
    ASSERT_TRUE(combat->IsGuarded);
    // Starts as true so that the test also fails if the roll never runs. The roll happens in the
    // middle of the attack, which lets the lambda see whether the guard was already down by then.
    bool guardedWhenHit = true;
    combat->criticalRoll = [&] {
        guardedWhenHit = combat->IsGuarded;
        return 100.0f;
    };
    PlaceEnemy(true);
    env.Frames(1);
    combat->Attack();
    EXPECT_FALSE(combat->IsGuarded);
    EXPECT_FALSE(guardedWhenHit);
}

// Guard and health live in different components: Defense raises the guard on one, and TakeDamage
// on the other must respect it. The exact sound list also rules out a hurt sound.
TEST_F(CombatTest, ABlockedHitPlaysTheBlock) {
    combat->Defense();
    Player::Instance()->Health()->TakeDamage(
        core::DamageInfo::Create(1, false, false, "t", "melee"));
    EXPECT_EQ(sounds->Played(), (std::vector<std::string>{"PlayerBlock"}));
    EXPECT_EQ(Player::Instance()->Health()->currentHealth(),
              StatManager::Instance()->GetStat("maxHealth")->GetIntValue());
}

}  // namespace
}  // namespace player
