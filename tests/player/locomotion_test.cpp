/*
 * Checks how the character jumps from tile to tile: the shape of the flight, the landing and the
 * step it counts, the aim at the next tile, and the effect of speed on timing. JumpArc is tested
 * as plain geometry; the other tests build a strip of tiles from a list of heights and run frames
 * until isJumping falls back to false. A landing raises the step event, which feeds the step count
 * and the score, and sets the height of the next target. Buffered and scripted jumps check that
 * one jump follows another at the right time.
 */
#include "player/player_locomotion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/events.h"
#include "core/game_manager.h"
#include "player/input_manager.h"
#include "player/jump_arc.h"
#include "player/jump_sequencer.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/stat_manager.h"
#include "run_test_env.h"

namespace player {
namespace {

// The centre is the middle of the line from start to end, and the radius is never less than half
// that line, so 0.3 over a distance of 1 becomes 0.5. The peak is the centre's height plus the
// radius: for an end at (1, 0.25) that is 0.125 + sqrt(1.0625) / 2, about 0.64.
TEST(JumpArcTest, TheFlightIsTheHalfCircleOverTheChord) {
    const struct {
        const char* name;
        platform::Vec2 end;
        float radius;
        platform::Vec2 centre;
        float peak;  // highest point of the path
    } cases[] = {
        {"flat, radius half a tile", {1, 0}, 0.5f, {0.5f, 0}, 0.5f},
        {"flat, radius raised to half the chord", {1, 0}, 0.3f, {0.5f, 0}, 0.5f},
        {"a quarter up", {1, 0.25f}, 0.5f, {0.5f, 0.125f}, 0.125f + std::sqrt(1.0625f) / 2},
        {"half a tile up", {1, 0.5f}, 0.5f, {0.5f, 0.25f}, 0.25f + std::sqrt(1.25f) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JumpArc arc = JumpArc::Make({0, 0}, c.end, c.radius);
        EXPECT_NEAR(arc.centre.x, c.centre.x, 1e-5f);
        EXPECT_NEAR(arc.centre.y, c.centre.y, 1e-5f);
        const platform::Vec2 first = arc.At(0.0f);
        const platform::Vec2 last = arc.At(1.0f);
        EXPECT_NEAR(first.x, 0.0f, 1e-5f);
        EXPECT_NEAR(first.y, 0.0f, 1e-5f);
        EXPECT_NEAR(last.x, c.end.x, 1e-5f);
        EXPECT_NEAR(last.y, c.end.y, 1e-5f);
        // Starts below all points of the path. Sampling 101 points can miss the exact top by a
        // little, which the looser tolerance of 1e-3 allows for.
        float highest = -1;
        for (int i = 0; i <= 100; ++i) {
            const platform::Vec2 at = arc.At(i / 100.0f);
            highest = std::max(highest, at.y);
            EXPECT_GE(at.y, std::min(0.0f, c.end.y) - 1e-4f) << "dips below the chord";
        }
        EXPECT_NEAR(highest, c.peak, 1e-3f);
    }
}

TEST(JumpArcTest, TheComponentDefaultRadiusSwingsBelowTheTarget) {
    // Why the scene keeps the radius at half a tile: with 2 the half turn ends below the end.
    const JumpArc arc = JumpArc::Make({0, 0}, {1, 0}, 2.0f);
    // At time 1 the arcs of the test above are on their end point; this one is more than a tile
    // below it.
    EXPECT_LT(arc.At(1.0f).y, -1.0f);
}

// There is no SetUp: each test must call Build first with the strip it needs, because the pointers
// are null until then.
class LocomotionTest : public ::testing::Test {
protected:
    // Loads the run without tiles so that the strip is the only ground. Entry i is the height of
    // the tile for step i, and the character starts on step 0.
    void Build(std::vector<float> heights) {
        env.LoadRun({.tiles = scenes::RunTiles::None, .autoplay = false});
        env.BuildStrip(std::move(heights));
        env.Frames(30);
        player = Player::Instance();
        locomotion = player->Locomotion();
        // Plain stats: movementSpeed 1.
        StatManager::Instance()->InitializeStats(CharacterSheet{});
        ASSERT_TRUE(locomotion->IsGrounded());
        core::Events::onStep.Add(this, &steps,
                                 [this](std::int32_t step) { steps.push_back(step); });
    }
    void TearDown() override { core::Events::onStep.Remove(this, &steps); }

    // Returns how many frames were run. A result below the limit means the jump ended by itself,
    // which some tests use to detect a jump that hangs.
    int Land(int limit = 200) {
        return env.FramesUntil([this] { return !locomotion->isJumping(); }, limit);
    }
    void SetSpeed(float movementSpeed) {
        CharacterSheet sheet;
        sheet.movementSpeed = movementSpeed;
        StatManager::Instance()->InitializeStats(sheet);
    }

    testing::RunEnv env;
    Player* player = nullptr;
    PlayerLocomotion* locomotion = nullptr;
    std::vector<std::int32_t> steps;
};

// The ten extra frames after the landing cover the moment when ground contact returns, which must
// not count the same landing again.
TEST_F(LocomotionTest, OneLandingRaisesTheStepByExactlyOne) {
    Build({0, 0, 0, 0});
    locomotion->Jump();
    EXPECT_TRUE(locomotion->isJumping());
    EXPECT_FALSE(player->IsGrounded());
    Land();
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(core::GameManager::Session().step(), 1);
    EXPECT_NEAR(player->transform().position().x, 1.0f, 1e-4f);
    env.Frames(10);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(LocomotionTest, ListenersOfTheStepSeeTheCharacterStillJumping) {
    Build({0, 0, 0});
    // Starts as true so that the test fails if the listener is never called. Its address is also
    // the key of the handler, which keeps it apart from the fixture's own step handler.
    bool groundedDuringStep = true;
    core::Events::onStep.Add(this, &groundedDuringStep,
                             [&](std::int32_t) { groundedDuringStep = player->IsGrounded(); });
    locomotion->Jump();
    Land();
    core::Events::onStep.Remove(this, &groundedDuringStep);
    EXPECT_FALSE(groundedDuringStep);
}

TEST_F(LocomotionTest, TheTargetFollowsTheNextTilesHeight) {
    Build({0, 0.25f, 0.75f, 0.5f, 0.5f});
    const auto jumpPointY = [this] { return locomotion->jumpPoint->transform().localPosition().y; };
    // After each landing the target is the next tile's height relative to the one stood on: 0.75 -
    // 0.25 is 0.5, then 0.5 - 0.75 is -0.25, then 0.5 - 0.5 is 0.
    const float expected[] = {0.5f, -0.25f, 0.0f};
    const float landedAt[] = {0.25f, 0.75f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i == 0) {
            // Standing on step 0, the first target is still level; jump up onto 0.25 anyway.
            locomotion->jumpPoint->transform().SetLocalPosition({1.0f, 0.25f});
        }
        // A finished jump is not yet ground contact, so wait for it before asking for the next
        // jump.
        env.FramesUntil([this] { return locomotion->IsGrounded(); });
        locomotion->Jump();
        Land();
        // Resting bodies keep a contact skin above the surface.
        EXPECT_NEAR(player->transform().position().y, landedAt[i], 0.02f);
        EXPECT_FLOAT_EQ(jumpPointY(), expected[i]);
    }
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(LocomotionTest, ALandingWithoutRegisteredTilesStillFinishes) {
    Build({0, 0, 0});
    TileLookup::SetSource(nullptr);  // nothing registered: a stalled generation
    // A height other than zero, so the check at the end can show that the landing without a tile
    // set the target back to level.
    locomotion->jumpPoint->transform().SetLocalPosition({1.0f, 0.3f});
    locomotion->Jump();
    // The jump must end before the limit even though no tile can be looked up, and its step still
    // counts.
    EXPECT_LT(Land(), 200);
    EXPECT_FALSE(locomotion->isJumping());
    EXPECT_EQ(core::GameManager::Session().step(), 1);
    EXPECT_FLOAT_EQ(locomotion->jumpPoint->transform().localPosition().y, 0.0f);
}

// Both durations are multiplied by 2 minus the movement speed: 1.25 gives 0.75. At a speed of 2
// the factor is 0 and at 3.5 it is negative, so the minimum duration takes over and the jump can
// still end.
TEST_F(LocomotionTest, DurationsFollowTheSpeedAndNeverReachZero) {
    Build({0, 0, 0, 0});
    const float flight = locomotion->jumpSpeed;
    const float crouch = locomotion->crouchDelay;
    const struct {
        float speed;
        float flight;
        float crouch;
    } cases[] = {
        {1.0f, flight, crouch},
        {1.25f, flight * 0.75f, crouch * 0.75f},
        {2.0f, PlayerLocomotion::kMinimumDuration, PlayerLocomotion::kMinimumDuration},
        {3.5f, PlayerLocomotion::kMinimumDuration, PlayerLocomotion::kMinimumDuration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        SetSpeed(c.speed);
        EXPECT_NEAR(locomotion->MultipliedSpeed(), c.flight, 1e-6f);
        EXPECT_NEAR(locomotion->MultipliedDelay(), c.crouch, 1e-6f);
        env.FramesUntil([this] { return locomotion->IsGrounded(); });
        const std::size_t before = steps.size();
        locomotion->Jump();
        EXPECT_LT(Land(), 100) << "the jump never ended";
        // Even the shortest flight must land exactly once.
        EXPECT_EQ(steps.size(), before + 1);
    }
}

// A request in the air is kept only during the last jumpBufferTime of the flight. An earlier one
// is dropped, so pressing right after take-off does not cause a second jump.
TEST_F(LocomotionTest, ARequestNearTheEndOfAFlightStartsTheNextJumpOnLanding) {
    Build({0, 0, 0, 0, 0});
    int jumps = 0;
    core::Events::onJump.Add(this, &jumps, [&jumps] { ++jumps; });
    locomotion->Jump();
    env.Frames(6);
    locomotion->Jump();  // just after take-off: dropped
    EXPECT_FALSE(locomotion->bufferedJump);
    EXPECT_EQ(jumps, 1);

    // The time after take-off from which a request is kept: the length of the flight less the
    // buffer time.
    const float window = locomotion->MultipliedSpeed() - locomotion->jumpBufferTime;
    env.FramesUntil([&] { return platform::Time::time() - locomotion->lastJumpTime >= window; });
    // Makes sure the character is still flying; on the ground the request would start a jump
    // directly and test nothing about the buffer.
    ASSERT_TRUE(locomotion->isJumping());
    locomotion->Jump();
    EXPECT_TRUE(locomotion->bufferedJump);

    // No further request: the ground contact after the landing starts the next jump.
    env.FramesUntil([&] { return jumps == 2; }, 120);
    EXPECT_EQ(jumps, 2);
    EXPECT_FALSE(locomotion->bufferedJump);
    Land();
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2}));
    core::Events::onJump.Remove(this, &jumps);
}

TEST_F(LocomotionTest, AJumpLowersTheGuardAndNothingStartsInTheAir) {
    Build({0, 0, 0});
    PlayerCombat* combat = player->Combat();
    combat->Defense();
    ASSERT_TRUE(combat->IsGuarded);
    // Counted only from here on, after the guard was raised on the ground, so the expected 0
    // covers just the attempt in the air.
    int defenses = 0;
    core::Events::onDefense.Add(this, &defenses, [&defenses] { ++defenses; });
    locomotion->Jump();
    EXPECT_FALSE(combat->IsGuarded);
    env.Frames(10);
    combat->Defense();
    EXPECT_FALSE(combat->IsGuarded);
    EXPECT_EQ(defenses, 0);
    core::Events::onDefense.Remove(this, &defenses);
}

// Steps count in every state tried here, the score only in play: the second landing happens in the
// safe zone and takes the step to 2 while the score stays at 1.
TEST_F(LocomotionTest, ScoreCountsOnlyStepsTakenInPlay) {
    Build({0, 0, 0, 0});
    ASSERT_EQ(core::GameManager::State(), core::GameState::Play);
    locomotion->Jump();
    Land();
    EXPECT_EQ(core::GameManager::Session().score(), 1);

    core::GameManager::SetGameState(core::GameState::Safezone);
    env.FramesUntil([this] { return locomotion->IsGrounded(); });
    locomotion->Jump();
    Land();
    EXPECT_EQ(core::GameManager::Session().step(), 2);
    EXPECT_EQ(core::GameManager::Session().score(), 1);
}

TEST_F(LocomotionTest, TheSequencerPlaysItsJumpsADelayAfterEachLanding) {
    Build({0, 0, 0, 0, 0, 0});
    auto& sequencer = player->gameObject().AddComponent<JumpSequencer>();
    sequencer.jumpDelay = 0.5f;
    // The new component gets a frame to start before it is asked to jump.
    env.Frames(1);
    std::vector<float> starts;
    std::vector<float> landings;
    core::Events::onJump.Add(this, &starts, [&] { starts.push_back(platform::Time::time()); });
    core::Events::onStep.Add(this, &landings,
                             [&](std::int32_t) { landings.push_back(platform::Time::time()); });
    // Scripted jumps ignore the input lock.
    InputManager::Instance()->SetInputLock(true);
    sequencer.DoJump(3);
    // Four seconds leave room for three jumps and the two pauses of 0.5 s between them.
    env.Frames(240);
    core::Events::onJump.Remove(this, &starts);
    core::Events::onStep.Remove(this, &landings);
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(landings.size(), 3u);
    // Begins at 1 because the first jump has no landing before it. Each start is compared with the
    // previous landing, and two frames of tolerance allow for the steps in which time advances.
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(starts[i] - landings[i - 1], 0.5f, 2.0f / 60.0f) << i;
    }
    // A request for no jumps must do nothing, so the step count stays at the 3 reached above.
    sequencer.DoJump(0);
    env.Frames(60);
    EXPECT_EQ(core::GameManager::Session().step(), 3);
}

}  // namespace
}  // namespace player
