/*
 * Brings the player together with spikes, bear traps and crumbling platforms and checks the
 * damage, the guard, the sounds and how the trap goes. Most tests spawn a trap from its template
 * on the flat strip and move the player onto it, so that the following frames deliver the touch;
 * others strike the trap, through the player's attack or straight on its damageable part. The
 * crumbling platform has a fixture of its own, because it hangs past the end of the strip and has
 * to be landed on.
 */
#include <gtest/gtest.h>

#include "hazard_test_env.h"
#include "hazards/trap.h"
#include "hazards/trap_bear.h"
#include "hazards/trap_falling.h"
#include "hazards/trap_part_damageable.h"

namespace hazards {
namespace {

using testing::HazardEnv;

class TrapTest : public ::testing::Test {
protected:
    platform::Collider2D& PlayerCollider() const {
        return *hz.player().GetComponent<platform::Collider2D>();
    }
    // The player walks onto the trap's tile; the physics delivers the touch.
    void StepOnto(float x) {
        hz.PlacePlayer(x);
        hz.env.Frames(3);
    }

    HazardEnv hz;
};

TEST_F(TrapTest, SpikesHurtAndAGuardBlocksTheirTouch) {
    hz.Spawn("trap_spikes", {6.0f, 0.0f});
    const int before = hz.hearts();
    hz.Guard(true);
    StepOnto(6.0f);
    EXPECT_EQ(hz.hearts(), before);
    EXPECT_EQ(hz.blocks, 1);
    // Stepping off for a few frames ends the first touch, so that coming back counts as a new one.
    // The guard is lowered only after that, or the first touch could still hurt.
    hz.PlacePlayer(3.0f);
    hz.env.Frames(3);
    hz.Guard(false);
    StepOnto(6.0f);
    EXPECT_EQ(hz.hearts(), before - 1) << "the trap stays and hurts the next time";
}

TEST_F(TrapTest, AStrikeOfAnyStrengthBreaksTheWholeTrap) {
    const platform::Handle<platform::GameObject> trap(&hz.Spawn("trap_spikes", {6.0f, 0.0f}));
    TrapPartDamageable* part = trap->GetComponentInChildren<TrapPartDamageable>();
    ASSERT_NE(part, nullptr);
    // A strike with a damage of 0 is the weakest there is. It goes to the child part, yet the
    // whole trap has to vanish, which the handle to the root shows a frame later.
    part->TakeDamage(core::DamageInfo::Create(0, false, false, "unknown", "melee"));
    hz.env.Frames(1);
    EXPECT_EQ(trap.Get(), nullptr);
}

TEST_F(TrapTest, ThePlayersStrikeReachesATrapOnTheNextTile) {
    // The player is left at the start of the strip, so a trap at x = 1 is one tile ahead: within
    // reach of the attack but not touched.
    const platform::Handle<platform::GameObject> trap(&hz.Spawn("trap_spikes", {1.0f, 0.0f}));
    hz.env.Frames(2);
    hz.player().Combat()->Attack();
    hz.env.Frames(1);
    EXPECT_EQ(trap.Get(), nullptr);
}

TEST_F(TrapTest, TheBearTrapPlaysItsWholeSnapBeforeItVanishes) {
    const platform::Handle<platform::GameObject> trap(&hz.Spawn("trap_bear", {6.0f, 0.0f}));
    // Long enough in its looping armed state to be many passes in.
    hz.env.Frames(150);
    const int before = hz.hearts();
    StepOnto(6.0f);
    EXPECT_EQ(hz.hearts(), before - 1);
    ASSERT_NE(trap.Get(), nullptr);
    EXPECT_TRUE(trap->GetComponent<TrapBear>()->snapped());
    EXPECT_EQ(hz.sounds->Played(), std::vector<std::string>{"TrapSnap"});
    // The snap lasts 0.3 s and the trap stays 0.5 s more.
    hz.env.Frames(36);
    ASSERT_NE(trap.Get(), nullptr) << "vanished before its snap and wait were over";
    // The animator remains in the snap state through the wait, although the animation itself has
    // ended by now.
    EXPECT_EQ(trap->GetComponent<platform::Animator>()->GetCurrentStateInfo(0).name, "Snap");
    hz.env.Frames(20);
    EXPECT_EQ(trap.Get(), nullptr);
}

TEST_F(TrapTest, AGuardBlocksTheBearTrapButItStillSnaps) {
    const platform::Handle<platform::GameObject> trap(&hz.Spawn("trap_bear", {6.0f, 0.0f}));
    hz.Guard(true);
    const int before = hz.hearts();
    StepOnto(6.0f);
    // The guard stops the damage and counts one block, but the trap is spent all the same.
    EXPECT_EQ(hz.hearts(), before);
    EXPECT_EQ(hz.blocks, 1);
    EXPECT_TRUE(trap->GetComponent<TrapBear>()->snapped());
}

TEST_F(TrapTest, ABearTrapStruckFirstNeverSnaps) {
    const platform::Handle<platform::GameObject> trap(&hz.Spawn("trap_bear", {1.0f, 0.0f}));
    hz.env.Frames(2);
    hz.player().Combat()->Attack();
    hz.env.Frames(1);
    EXPECT_EQ(trap.Get(), nullptr);
    // The silence proves the trap was removed without snapping on the way out.
    EXPECT_TRUE(hz.sounds->Played().empty());
}

class FallingTrapTest : public TrapTest {
protected:
    // A crumbling platform past the end of the strip, with nothing beneath it.
    static constexpr float kX = 40.0f;
    TrapFalling& Platform() {
        platform::GameObject& ledge = hz.Spawn("trap_falling", {kX, 0.0f});
        return *ledge.GetComponent<TrapFalling>();
    }
    // Drops the character onto the platform from just above, as a landing does.
    void Land(float x) {
        // Starts 0.3 above the platform and allows a third of a second to fall and settle, so the
        // trap is set off by a real landing.
        hz.player().transform().SetPosition({x, 0.3f});
        hz.env.Frames(20);
    }
};

TEST_F(FallingTrapTest, ItShakesThenFallsWithThePlayerOnIt) {
    TrapFalling& ledge = Platform();
    // Taken at the start because the platform is destroyed during the test; after that the
    // reference must not be used and only the handle can tell.
    const platform::Handle<platform::GameObject> object(&ledge.gameObject());
    Land(kX);
    ASSERT_TRUE(ledge.triggered());
    EXPECT_EQ(ledge.gameObject()
                  .transform()
                  .children()
                  .front()
                  ->gameObject()
                  .GetComponent<platform::Rigidbody2D>()
                  ->bodyType(),
              platform::BodyType::Dynamic)
        << "the loose pieces drop at once";
    // Shaking: within the magnitude of its rest position, not falling yet.
    hz.env.Frames(55);
    EXPECT_FALSE(ledge.falling());
    // The shake moves the platform around its rest position, so it may be off by the magnitude at
    // most; the 0.001 covers rounding.
    EXPECT_NEAR(ledge.transform().position().x, kX, ledge.shakeMagnitude + 0.001f);
    EXPECT_EQ(ledge.GetComponent<platform::Animator>()->GetCurrentStateInfo(0).name, "Shake");
    hz.env.FramesUntil([&] { return ledge.falling(); }, 120);
    EXPECT_TRUE(ledge.falling());
    // Any offset left over from the last shake would show here, as the platform has to be back at
    // its rest position.
    EXPECT_FLOAT_EQ(ledge.transform().position().x, kX) << "back in place before it drops";
    hz.env.Frames(40);
    EXPECT_LT(hz.player().transform().position().y, -1.0f) << "the player went down with it";
    hz.env.FramesUntil([&] { return object.Get() == nullptr; }, 600);
    EXPECT_EQ(object.Get(), nullptr) << "removed once far below the screen";
}

TEST_F(FallingTrapTest, APlayerWhoLeavesInTimeIsNotCarriedDown) {
    TrapFalling& ledge = Platform();
    Land(kX);
    ASSERT_TRUE(ledge.triggered());
    // Back on firm ground well within the delay and the shake.
    hz.PlacePlayer(7.0f);
    hz.env.FramesUntil([&] { return ledge.falling(); }, 240);
    // Long enough for the platform to drop by more than one unit. The reference is read
    // afterwards, so this wait has to stay shorter than the fall that ends in its removal.
    hz.env.Frames(60);
    EXPECT_NEAR(hz.player().transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(ledge.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace hazards
