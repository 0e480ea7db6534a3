/*
 * Checks the walk that picks the height of each next tile, in steps of a quarter unit. The walk
 * moves in runs with one direction, turns back at its bounds and heads for 0 as the biome's end
 * comes near. It reads the biome's end and the next tile's step from the shared LD state, so a
 * test sets these before asking for a height. Some tests preset the walk's fields to reach one
 * rule directly; another runs many seeds to check the rules together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/ld.h"
#include "world/tile_elevation.h"
#include "world_test_support.h"

namespace world {
namespace {

class ElevationTest : public ::testing::Test {
protected:
    testing::ScopedWorldState state;

    // A biome ending at `end` with the next tile at `spawnCount`.
    void LayOut(std::int32_t end, std::int32_t spawnCount) {
        // Without this reset a repeated call would place the new biome behind the previous one,
        // and its end would no longer equal the size passed in.
        LD::ResetBounds();
        LD::UpdateBounds(testing::MakeBiome("jungle", end));
        LD::spawnCount = spawnCount;
    }
};

TEST_F(ElevationTest, ARunClimbsByQuarterUnitsThenDrawsAgain) {
    LayOut(100, 10);
    TileElevation walk({-1.0f, 2.0f});
    walk.elevationDirection = 1;
    // The run length counts down by one per tile: two calls give 0.25 and 0.5 and leave 0, so the
    // third call has to draw a new run.
    walk.elevationChunkSize = 2;
    EXPECT_EQ(walk.SetNextElevation(), 0.25f);
    EXPECT_EQ(LD::spawnY, 0.25f);
    EXPECT_EQ(walk.SetNextElevation(), 0.5f);
    EXPECT_EQ(walk.elevationChunkSize, 0);
    walk.SetNextElevation();
    EXPECT_GE(walk.elevationChunkSize, 0);
    EXPECT_LE(walk.elevationChunkSize, 1) << "a new run of 1 or 2 was drawn and one tile used";
}

TEST_F(ElevationTest, ReboundOffTheTopKeepsDescendingForTwoRuns) {
    LayOut(1000, 10);
    TileElevation walk({-1.0f, 2.0f});
    walk.elevation = 2.0f;
    walk.elevationDirection = 1;
    // One more step up would reach 2.25, above the bound of 2. The walk turns within the same call
    // and returns 2 - 0.25 = 1.75.
    walk.elevationChunkSize = 1;
    EXPECT_EQ(walk.SetNextElevation(), 1.75f);
    EXPECT_EQ(walk.elevationDirection, -1);
    EXPECT_EQ(walk.reboundTurnCounter, 2);
    // The next two runs keep going down without drawing a direction.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(walk.elevationChunkSize, 0);
        // A call at run length 0 draws the next run and uses its first tile; the inner loop spends
        // the rest. Two runs of at most 2 tiles take 1.75 down to 0.75 at the lowest, so the lower
        // bound of -1 cannot turn the walk here.
        walk.SetNextElevation();
        EXPECT_EQ(walk.elevationDirection, -1) << "run " << run;
        while (walk.elevationChunkSize > 0) {
            walk.SetNextElevation();
            EXPECT_EQ(walk.elevationDirection, -1);
        }
    }
    EXPECT_EQ(walk.reboundTurnCounter, 0);
}

TEST_F(ElevationTest, ReturnToZeroStartsWhenStepsToZeroReachTheTilesLeft) {
    // At 1.0 climbing: 4 steps down plus 2 for the wrong direction = 6.
    for (int left : {8, 7, 6, 5}) {
        LayOut(100, 100 - left);
        TileElevation walk({-1.0f, 2.0f});
        walk.elevation = 1.0f;
        walk.elevationDirection = 1;
        walk.elevationChunkSize = 1;
        walk.SetNextElevation();
        // With 7 tiles left the climb goes on. With 6 the return starts in this very call, so the
        // height is already 1 - 0.25 = 0.75 instead of 1.25.
        EXPECT_EQ(walk.returnToZeroMultiplier > 0, left <= 6) << left << " tiles left";
        if (left <= 6) {
            EXPECT_EQ(walk.elevation, 0.75f);
        }
    }
}

TEST_F(ElevationTest, StaysInBoundsAndEveryBiomeEndsFlatAtZero) {
    const platform::Vec2 boundsCases[] = {
        {-1.0f, 2.0f}, {-4.0f, 4.0f}, {0.0f, 0.5f}, {-2.0f, 0.0f}};
    for (const platform::Vec2 bounds : boundsCases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            testing::ScopedWorldState seeded(seed);
            LD::UpdateBounds(testing::MakeBiome("jungle", 40));
            TileElevation walk(bounds);
            for (std::int32_t step = 0; step < 200; ++step) {
                // Each biome of 40 takes up 50 steps with its safe zone: the first ends at 40 and
                // its safe zone at 49, so step 50 lays out the next. 200 steps pass through four
                // biomes.
                if (step > LD::safezoneEnd()) {
                    LD::UpdateBounds(testing::MakeBiome("dune", 40));
                }
                LD::spawnCount = step;
                const float height = walk.SetNextElevation();
                // The limit is widened to take in 0, since the walk has to reach 0 at a biome's
                // end whatever its band is.
                ASSERT_GE(height, std::min(bounds.x, 0.0f)) << "seed " << seed << " step " << step;
                ASSERT_LE(height, std::max(bounds.y, 0.0f)) << "seed " << seed << " step " << step;
                // Quarters have an exact binary form, so comparing the remainder with 0 needs no
                // tolerance.
                ASSERT_EQ(std::fmod(height * 4.0f, 1.0f), 0.0f) << "heights move in quarters";
                if (step >= LD::biomeEnd() && step <= LD::safezoneEnd()) {
                    ASSERT_EQ(height, 0.0f) << "seed " << seed << " step " << step
                                            << ": the biome's end and its safe zone are flat";
                }
            }
        }
    }
}

TEST_F(ElevationTest, ABandAboveZeroStillReturnsToZero) {
    // Inside the safe zone the band closes from both sides until only 0 is left, even below
    // a lower bound of 0.5.
    LayOut(100, 101);
    TileElevation walk({0.5f, 2.0f});
    walk.elevation = 1.5f;
    float height = walk.elevation;
    for (int tile = 0; tile < 8; ++tile) {
        // From 1.5 it takes 6 quarter steps to reach 0, so 8 tiles are enough and the last two
        // must stay there. Steps 101 to 108 all lie within the safe zone, which ends at 109.
        LD::spawnCount = 101 + tile;
        height = walk.SetNextElevation();
    }
    EXPECT_EQ(height, 0.0f);
}

TEST_F(ElevationTest, AFlatRunAtZeroStaysFlatAndNeedsNoReturn) {
    // One tile before the biome's end: a climb would already be pulled back, a flat run at 0
    // is not.
    LayOut(100, 99);
    TileElevation walk({-1.0f, 2.0f});
    walk.elevationDirection = 0;
    walk.elevationChunkSize = 2;
    EXPECT_EQ(walk.SetNextElevation(), 0.0f);
    EXPECT_EQ(walk.returnToZeroMultiplier, 0);
    EXPECT_EQ(walk.elevationChunkSize, 1) << "the flat run goes on";
    // Back at step 50 there are 50 tiles left, far more than the 5 steps down from 1.25, so no
    // return starts and the flat run holds its height.
    LD::spawnCount = 50;
    walk.elevation = 1.25f;
    walk.elevationChunkSize = 2;
    EXPECT_EQ(walk.SetNextElevation(), 1.25f) << "a flat run keeps any height";
    EXPECT_EQ(walk.SetNextElevation(), 1.25f);
}

TEST_F(ElevationTest, ResetStateStartsAFreshWalk) {
    TileElevation walk({-1.0f, 2.0f});
    walk.elevationChunkSize = 2;
    walk.elevationDirection = 1;
    walk.reboundTurnCounter = 1;
    walk.returnToZeroMultiplier = 3;
    walk.ResetState(0.75f);
    EXPECT_EQ(walk.elevation, 0.75f);
    // The fields were preset to positive values, so one left uncleared would keep the sum above 0.
    EXPECT_EQ(walk.elevationChunkSize + walk.elevationDirection + walk.reboundTurnCounter +
                  walk.returnToZeroMultiplier,
              0);
}

}  // namespace
}  // namespace world
