/*
 * Checks the arithmetic that places biomes, safe zones and triggers along the row of steps, and
 * the register that keeps the tiles by step. The layout lives in shared LD state, which the layout
 * tests wrap in a scoped world state before they change it. The register tests create tile
 * objects, register them and look at what the register keeps, replaces or destroys. The naming and
 * numeral helpers are checked with tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/frame.h"
#include "platform/objects.h"
#include "world/ld.h"
#include "world/tier_level.h"
#include "world/tile.h"
#include "world/tile_spawner.h"
#include "world/world_report.h"
#include "world_test_support.h"

namespace world {
namespace {

using testing::MakeBiome;

TEST(LayoutTest, FirstBiomeBoundsAndTriggers) {
    testing::ScopedWorldState state;
    // With the end at 100 the safe zone covers the next nine steps, 101 to 109. The safe zone
    // trigger lies 14 before the biome's end, 100 - 14 = 86; the biome trigger lies 4 before the
    // safe zone's end, 109 - 4 = 105.
    LD::UpdateBounds(MakeBiome("jungle", 100));
    EXPECT_EQ(LD::biomeIndex, 0);
    EXPECT_EQ(LD::biomeStart, 0);
    EXPECT_EQ(LD::biomeEnd(), 100);
    EXPECT_EQ(LD::safezoneStart(), 101);
    EXPECT_EQ(LD::safezoneEnd(), 109);
    EXPECT_EQ(LD::triggerMoveSafezone(), 86);
    EXPECT_EQ(LD::triggerBiomeUpdate(), 105);
    EXPECT_EQ(LD::safezoneSpawnPoint(), 105);
    EXPECT_EQ(LD::previousEnd, 109);
}

TEST(LayoutTest, SecondBiomeStartsAfterTheSafeZone) {
    testing::ScopedWorldState state;
    LD::UpdateBounds(MakeBiome("jungle", 100));
    // The start follows the previous safe zone: 109 + 1 = 110. The size is added to that start, so
    // the end is 110 + 80 = 190 and the safe zone closes at 199.
    LD::UpdateBounds(MakeBiome("dune", 80));
    EXPECT_EQ(LD::biomeIndex, 1);
    EXPECT_EQ(LD::biomeStart, 110);
    EXPECT_EQ(LD::biomeEnd(), 190);
    EXPECT_EQ(LD::safezoneEnd(), 199);
    EXPECT_EQ(LD::biome->Id(), "dune");
}

TEST(LayoutTest, BoundsFollowTheCurrentTier) {
    testing::ScopedWorldState state;
    auto biome = MakeBiome("cave");
    // Tier3 reads index 2 of the tiers, so changing this one entry must move the end to 60.
    biome->tiers[2].size = 60;
    LD::currentTier = TierLevel::Tier3;
    LD::UpdateBounds(biome);
    EXPECT_EQ(LD::biomeEnd(), 60);
    LD::ResetBounds();
    EXPECT_EQ(LD::currentTier, TierLevel::Tier3) << "a reset of the bounds keeps the tier";
    EXPECT_EQ(LD::biomeIndex, -1);
    EXPECT_FALSE(LD::biome);
}

TEST(LayoutTest, ReportNamesEveryLayoutField) {
    testing::ScopedWorldState state;
    LD::UpdateBounds(MakeBiome("jungle", 120));
    LD::spawnCount = 81;
    const auto layout = WorldReport::LayoutJson();
    // The comparison is on the dumped text, so the order of the keys is part of the check as well
    // as their values. Here 120 - 14 = 106 and 129 - 4 = 125.
    EXPECT_EQ(layout.dump(),
              R"({"biome":"jungle","biomeIndex":0,"currentTier":0,"biomeStart":0,"biomeEnd":120,)"
              R"("safezoneStart":121,"safezoneEnd":129,"triggerMoveSafezone":106,)"
              R"("triggerBiomeUpdate":125,"spawnCount":81})");
}

TEST(TierLevelTest, NamesAndNumerals) {
    EXPECT_EQ(TierLevelExtensions::ToDisplayName(TierLevel::Tier1), "Tier I");
    EXPECT_EQ(TierLevelExtensions::ToDisplayName(TierLevel::Tier3), "Tier III");
    EXPECT_EQ(TierLevelExtensions::ToRoman(TierLevel::Tier2), "II");
    // The cases cover the subtractive pairs: 1994 splits into 1000 + 900 + 90 + 4, giving M, CM,
    // XC and IV. Zero and negative numbers have no Roman form and must still return.
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {-3, ""}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {1994, "MCMXCIV"}};
    for (const auto& [number, numeral] : cases) {
        EXPECT_EQ(TierLevelExtensions::ToRoman(number), numeral) << number;
    }
}

class TileCollectionTest : public ::testing::Test {
protected:
    // Declared before the register, so the register is destroyed while the runtime still exists.
    platform::ScopedRuntime runtime;
    TileCollection tiles;

    // x is passed separately from the step, so a test can tell a position read from the object
    // from one worked out from its step.
    platform::GameObject& MakeTile(float x) {
        platform::GameObject& object = platform::GameObject::Create("Tile");
        object.transform().SetPosition({x, 0.5f});
        return object;
    }
};

TEST_F(TileCollectionTest, KeepsInsertionOrderAndReplacesInPlace) {
    platform::GameObject& a = MakeTile(3);
    platform::GameObject& b = MakeTile(1);
    platform::GameObject& c = MakeTile(2);
    tiles.UpsertTile(3, a);
    tiles.UpsertTile(1, b);
    // Step 3 is already registered, so its entry changes in place and the order stays 3, 1. The
    // last tile is therefore the one added last, step 1, and not the one with the highest step.
    tiles.UpsertTile(3, c);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles.entries().front().step, 3) << "replacing a step keeps its place";
    EXPECT_EQ(tiles.GetLastTile()->step, 1);
    EXPECT_EQ(tiles.GetTile(3)->tileObject.Get(), &c);
    EXPECT_EQ(tiles.GetTile(3)->GetPosition().x, 2.0f) << "position captured at registration";
    EXPECT_TRUE(a.isDestroying()) << "the replaced object is destroyed";
    EXPECT_FALSE(c.isDestroying());
}

TEST_F(TileCollectionTest, UpsertOverADestroyedTileAndLookupsOfErasedTiles) {
    platform::GameObject& a = MakeTile(4);
    tiles.UpsertTile(4, a);
    platform::Destroy(a);
    platform::FrameLoop::Frame(1.0f / 60.0f);  // the sweep: the object is gone, its entry stays
    ASSERT_NE(tiles.GetTile(4), nullptr);
    EXPECT_FALSE(tiles.GetTile(4)->tileObject);
    platform::GameObject& b = MakeTile(4);
    // The old entry's handle is empty by now, so the replacement has to work without an old object
    // to destroy.
    tiles.UpsertTile(4, b);
    EXPECT_EQ(tiles.GetTile(4)->tileObject.Get(), &b);
}

TEST_F(TileCollectionTest, ClearBelowAThresholdAndEmptyLookups) {
    EXPECT_EQ(tiles.GetLastTile(), nullptr);
    EXPECT_EQ(tiles.GetTile(0), nullptr);
    EXPECT_FALSE(tiles.RemoveTile(0));
    for (int step = 5; step < 10; ++step) {
        tiles.UpsertTile(step, MakeTile(static_cast<float>(step)));
    }
    tiles.ClearTiles(5);
    EXPECT_EQ(tiles.size(), 5u) << "a threshold at the smallest key removes nothing";
    // Keys strictly below the threshold go: 5, 6 and 7 are removed, 8 and 9 stay.
    tiles.ClearTiles(8);
    EXPECT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles.GetTile(7), nullptr);
    EXPECT_NE(tiles.GetTile(8), nullptr);
    EXPECT_TRUE(tiles.RemoveTile(8));
    EXPECT_EQ(tiles.GetTile(8), nullptr);
    tiles.ClearTiles();
    EXPECT_TRUE(tiles.empty());
}

TEST_F(TileCollectionTest, RegisteringTheSameObjectAgainKeepsIt) {
    platform::GameObject& a = MakeTile(6);
    tiles.UpsertTile(6, a);
    a.transform().SetPosition({6.0f, 1.25f});
    // Here the old and the new object are the same, so the usual destruction of the replaced
    // object must not happen. The captured position is still refreshed, from y 0.5 to 1.25.
    tiles.UpsertTile(6, a);
    EXPECT_FALSE(a.isDestroying());
    EXPECT_EQ(tiles.GetTile(6)->GetPosition().y, 1.25f);
}

TEST(TileSpawnerTest, NamesTilesByStepAndTemplate) {
    // The template name loses a leading "Tile" and a trailing "(Clone)" before it is appended, so
    // "TileSafezone(Clone)" becomes "Safezone". The base template adds nothing to the name, and
    // "coin" has no prefix to lose.
    const std::tuple<std::int32_t, const char*, const char*> cases[] = {
        {6, "", "Tile6"},
        {7, "TileBase", "Tile7"},
        {50, "TileCheckpoint", "Tile50 - Checkpoint"},
        {101, "TileSafezone(Clone)", "Tile101 - Safezone"},
        {12, "coin", "Tile12 - coin"},
    };
    for (const auto& [count, templateName, expected] : cases) {
        EXPECT_EQ(TileSpawner::TileName(count, templateName, "TileBase"), expected);
    }
    EXPECT_EQ(TileSpawner::StepOf(2.5f), 2) << "halves round to even";
    EXPECT_EQ(TileSpawner::StepOf(3.5f), 4);
    EXPECT_EQ(TileSpawner::StepOf(-0.4f), 0);
}

TEST_F(TileCollectionTest, CapturesTheKindAndEntityOfTiles) {
    platform::GameObject& object = MakeTile(2);
    // Added before registration, because the register takes the kind from the object at that
    // moment.
    object.AddComponent<Tile>(TileKind::Safezone, false);
    tiles.UpsertTile(2, object);
    EXPECT_EQ(tiles.GetTile(2)->kind, TileKind::Safezone);
    EXPECT_EQ(tiles.GetTile(2)->entity, "");
}

}  // namespace
}  // namespace world
