/*
 * Checks how the row of tiles grows ahead of the player and what is placed on it. Each test builds
 * a world from options, lets frames run or walks the player to a step, then reads the tiles from
 * the shared register in LD. Generation works in chunks, keeps a fixed distance ahead, stops at
 * the end of a safe zone and resumes once the next biome is set up. Other tests cover broken
 * set-ups, which have to be logged and refused, and the state report.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/events.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "world/tile.h"
#include "world/world_report.h"
#include "world_run_fixture.h"

namespace world {
namespace {

using testing::MakeBiome;

class TileManagerTest : public testing::WorldRunFixture {};

TEST_F(TileManagerTest, StartingTilesAreRegisteredAndGenerationContinuesAfterThem) {
    Build({});
    Frame();
    // Six starting tiles take up steps 0 to 5, so the first generated tile is step 6, at x 6.
    const TileData* start = LD::tiles.GetTile(5);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->kind, TileKind::Start);
    const TileData* first = LD::tiles.GetTile(6);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->tileObject);
    EXPECT_EQ(first->tileObject->name(), "Tile6");
    EXPECT_EQ(first->tilePosition.x, 6.0f);
}

TEST_F(TileManagerTest, WithoutStartingTilesGenerationStartsAtStepZero) {
    Build({.startingTiles = 0});
    Frame();
    ASSERT_NE(LD::tiles.GetTile(0), nullptr);
    EXPECT_EQ(LD::tiles.GetTile(0)->tilePosition.x, 0.0f);
    EXPECT_EQ(LD::tiles.GetTile(0)->kind, TileKind::Base);
}

TEST_F(TileManagerTest, AtMostOneChunkPerFrameUntilTheLookAheadIsReached) {
    Build({});
    Frame();
    // 360x640 at half-height 10 shows 11.25 units: the row must reach 24 tiles ahead.
    EXPECT_EQ(tileManager->chunkGenerationThreshold, 24);
    std::int32_t previous = LD::spawnCount;
    // The first frame adds one chunk of 8 to the 6 starting tiles, which leaves the next step at
    // 14.
    EXPECT_EQ(previous, 6 + 8);
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        EXPECT_LE(LD::spawnCount - previous, 8) << "frame " << frame;
        previous = LD::spawnCount;
    }
    EXPECT_FALSE(tileManager->NeedsChunk(0));
    EXPECT_GE(LD::spawnCount - 1, 24);
    // A chunk is added only while the row is short of 24, so the overshoot stays below one chunk.
    // The count goes 14, 22, 30, and the last tile is then 29.
    EXPECT_LT(LD::spawnCount - 1, 24 + 8);
    core::GameManager::Session().SetStep(10);
    Frame();
    // The goal moves to 10 + 24 = 34. One more chunk takes the count from 30 to 38, so a single
    // frame is enough.
    EXPECT_GE(LD::spawnCount - 1, 34) << "the row follows the player";
}

TEST_F(TileManagerTest, PaddingCheckpointAndSafeZoneWhereTheLayoutPutsThem) {
    Build({.biomes = {MakeBiome("jungle", 100), MakeBiome("dune", 101)}});
    // At step 90 the look-ahead asks for tiles up to 114, beyond the safe zone's end at 109. The
    // row must therefore stop because of the layout and not for lack of demand.
    WalkTo(90);
    for (std::int32_t step = 0; step <= 109; ++step) {
        const TileData* tile = LD::tiles.GetTile(step);
        ASSERT_NE(tile, nullptr) << step;
        if (step <= 5) {
            EXPECT_EQ(tile->kind, TileKind::Start) << step;
        } else if (step == 50) {
            EXPECT_EQ(tile->kind, TileKind::Checkpoint);
            EXPECT_EQ(tile->entity, "");
        } else if (step >= 101) {
            EXPECT_EQ(tile->kind, TileKind::Safezone) << step;
            EXPECT_EQ(tile->tilePosition.y, 0.0f) << "the safe zone is flat";
        } else {
            EXPECT_EQ(tile->kind, TileKind::Base) << step;
        }
        // The last three steps of the biome, its end included, are kept free of entities. The
        // first five steps of the next biome are held free in the same way further down.
        if (step >= 98 && step <= 100) {
            EXPECT_EQ(tile->entity, "") << "end padding at " << step;
        }
    }
    EXPECT_EQ(LD::spawnCount, 110) << "generation waits at the end of the safe zone";
    EXPECT_EQ(LD::tiles.GetTile(110), nullptr);

    // At safezoneEnd - 4 the next biome is set up and generation resumes.
    WalkTo(105);
    EXPECT_EQ(LD::biome->Id(), "dune");
    EXPECT_EQ(LD::biomeStart, 110);
    WalkTo(106);
    EXPECT_GT(LD::spawnCount, 110);
    for (std::int32_t step = 110; step <= 114; ++step) {
        EXPECT_EQ(LD::tiles.GetTile(step)->entity, "") << "start padding at " << step;
    }
    // The look-ahead from 140 reaches 164, so the checkpoint at 160 has been generated. The middle
    // is a whole-number half: 101 / 2 = 50.
    WalkTo(140);
    EXPECT_EQ(KindAt(110 + 50), TileKind::Checkpoint) << "a biome of 101 has its middle at 50";
}

TEST_F(TileManagerTest, GenerationPausesWhileThePlayerStandsOnTheSafeZoneSpawnPoint) {
    Build({.biomes = {MakeBiome("jungle", 30)}});
    WalkTo(16);
    // Six starting tiles and four chunks make 38, so the next chunk has room for only 2 of its 8
    // tiles before the safe zone ends at 39.
    EXPECT_EQ(LD::spawnCount, 40) << "capped at the end of the safe zone";
    LD::UpdateBounds(MakeBiome("dune", 30));  // the next biome, without its trigger
    core::GameManager::Session().SetStep(LD::safezoneSpawnPoint());
    // The new biome offers room and the row ends well short of the look-ahead, so the spawn point
    // alone holds generation back. One step earlier the next frame adds a full chunk: 40 + 8 = 48.
    Frame();
    EXPECT_EQ(LD::spawnCount, 40) << "nothing is generated on the spawn point";
    core::GameManager::Session().SetStep(LD::safezoneSpawnPoint() - 1);
    Frame();
    EXPECT_EQ(LD::spawnCount, 48);
}

TEST_F(TileManagerTest, EntitiesComeFromTheTierTable) {
    auto jungle = MakeBiome("jungle", 200);
    SpawnableEntity coin;
    coin.entityTemplate = "coin";
    coin.weight = 1.0f;
    coin.recoveryStep = 1;
    // The only candidate is the coin, so an entity found on a tile can be checked by that name.
    jungle->tiers[0].spawnableEntities = {coin};
    Build({.biomes = {jungle}});
    WalkTo(60);
    int coins = 0;
    for (const auto& entry : LD::tiles.entries()) {
        if (entry.data.entity == "coin") {
            ++coins;
            ASSERT_TRUE(entry.data.tileObject);
            EXPECT_EQ(entry.data.tileObject->name(),
                      "Tile" + std::to_string(entry.step) + " - coin");
            // The entity is attached as a child of its tile, so it moves with the tile and goes
            // when the tile is destroyed.
            EXPECT_EQ(entry.data.tileObject->transform().childCount(), 1);
        }
    }
    // Placement is drawn at random, so the count is checked against a loose lower limit and not an
    // exact number.
    EXPECT_GT(coins, 20) << "about half of the slots carry an entity";
}

TEST_F(TileManagerTest, TheEraserRemovesTilesBehindThePlayer) {
    Build({.eraser = true});
    WalkTo(40);
    // Destroyed objects are freed in a later sweep, so a few frames pass before the handles are
    // expected to be empty.
    Frames(3);
    int alive = 0;
    for (std::int32_t step = 0; step < 34; ++step) {
        const TileData* tile = LD::tiles.GetTile(step);
        ASSERT_NE(tile, nullptr) << step;
        // Only the object is gone; the register still holds the entry for its step, so code that
        // looks up an old tile has to test the handle as well as the pointer.
        EXPECT_FALSE(tile->tileObject) << "tile " << step << " is behind the eraser";
    }
    // Steps 34 and 35 lie at the eraser's edge and are left out of both loops. Steps 36 to 59 are
    // the 24 tiles counted here.
    for (std::int32_t step = 36; step < 60; ++step) {
        alive += LD::tiles.GetTile(step) && LD::tiles.GetTile(step)->tileObject ? 1 : 0;
    }
    EXPECT_EQ(alive, 24) << "tiles ahead of the eraser stay";
}

TEST_F(TileManagerTest, ABiomeChangeDropsOldRegisterEntries) {
    Build({.biomes = {MakeBiome("jungle", 30), MakeBiome("dune", 30)}});
    WalkTo(35);  // the second biome is set up at 30 + 9 - 4 = 35
    EXPECT_EQ(LD::biomeIndex, 1);
    EXPECT_EQ(LD::tiles.GetTile(26), nullptr);
    // The change happens at step 35 with chunks of 8, so the threshold is 35 - 8 = 27: entry 26
    // goes and 27 stays.
    EXPECT_NE(LD::tiles.GetTile(27), nullptr) << "entries from step - chunkSize on stay";
}

TEST_F(TileManagerTest, SpawnEtherealReplacesTheTileAtTheCurrentStep) {
    Build({});
    WalkTo(12);
    // Fetched before the replacement, because the register entry points to the new object
    // afterwards. No frame runs after the spawn, so the old object is only marked and can still be
    // read.
    platform::GameObject* old = LD::tiles.GetTile(12)->tileObject.Get();
    ASSERT_NE(old, nullptr);
    platform::GameObject* ethereal =
        tileManager->SpawnEthereal(LD::tiles.GetTile(12)->GetPosition());
    ASSERT_NE(ethereal, nullptr);
    EXPECT_TRUE(old->isDestroying());
    EXPECT_EQ(LD::tiles.GetTile(12)->kind, TileKind::Ethereal);
    EXPECT_EQ(LD::tiles.GetTile(12)->tileObject.Get(), ethereal);
}

// One refused set-up: the configuration and chunk size to build with, and the error text expected
// in the log. The name labels a failed check.
struct BadSetup {
    const char* name;
    TileConfiguration config;
    std::int32_t chunkSize;
    const char* message;
};

TEST_F(TileManagerTest, ABrokenSetUpIsRefusedWithItsMessage) {
    const BadSetup cases[] = {
        {"no base",
         {.tileBase = "", .tileSafezone = "TileSafezone"},
         8,
         "Base tile must be assigned."},
        {"unknown base",
         {.tileBase = "Nope", .tileSafezone = "TileSafezone"},
         8,
         "Base tile must be assigned."},
        {"no safe zone", {.tileBase = "TileBase"}, 8, "Safe zone tile must be assigned."},
        {"chunk 0", WorldTemplates::Configuration(), 0, "chunkSize must be at least 1"},
    };
    for (const BadSetup& c : cases) {
        // SetUp runs once per test and not once per row, so each case rebuilds the runtime, the
        // physics stage, the templates and the layout itself. The reset comes first so that the
        // later calls install into the fresh runtime.
        platform::ResetRuntime();
        platform::Physics2D::InstallFrameStage();
        WorldTemplates::Register();
        LD::ResetAll();
        // Created inside the loop, so an error logged by one row cannot satisfy the check of the
        // next; two rows expect the same text.
        platform::LogCapture log;
        Build({.chunkSize = c.chunkSize, .tileConfig = c.config});
        Frames(2);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.message)) << c.name;
        EXPECT_FALSE(tileManager->valid()) << c.name;
        EXPECT_FALSE(tileManager->enabled()) << c.name;
        // A refused manager must not even count the starting tiles, and two frames later it still
        // has produced nothing.
        EXPECT_EQ(LD::spawnCount, 0) << c.name;
    }
}

TEST_F(TileManagerTest, NoBiomesIsReportedAndNothingIsLaidOut) {
    platform::LogCapture log;
    // An explicit empty list replaces the fixture's default biomes.
    Build({.biomes = {}});
    Frame();
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "No biomes defined. Ensure you have assigned biomes in the inspector."));
    EXPECT_FALSE(procedural->ready());
    // An index of -1 is the state before a first biome has been laid out.
    EXPECT_EQ(LD::biomeIndex, -1);
}

TEST_F(TileManagerTest, AContradictoryEntityEndsTheChunkWithTheFixedError) {
    auto jungle = MakeBiome("jungle", 100);
    SpawnableEntity broken;
    broken.entityTemplate = "coin";
    broken.weight = 1.0f;
    // The minimum of 2 exceeds the maximum of 1, so no number of placements can satisfy both.
    broken.minOccurrence = 2;
    broken.maxOccurrence = 1;
    jungle->tiers[0].spawnableEntities = {broken};
    platform::LogCapture log;
    Build({.biomes = {jungle}, .startingTiles = 10});
    Frames(3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Maximum occurrence cannot be less than minimum occurrence"));
    // The error may cut the chunk short, but the 10 starting tiles must still be counted.
    EXPECT_GE(LD::spawnCount, 10);
}

TEST_F(TileManagerTest, StateReportCarriesTheLayoutAndTheTilesInStepOrder) {
    Build({.biomes = {MakeBiome("jungle", 120)}});
    Settle();
    const auto state = platform::StateReport::Build();
    ASSERT_TRUE(state.contains("layout"));
    EXPECT_EQ(state["layout"]["biome"], "jungle");
    EXPECT_EQ(state["layout"]["triggerMoveSafezone"], 106);
    ASSERT_TRUE(state.contains("tiles"));
    const auto& tiles = state["tiles"];
    // The row starts at step 0 and has no gaps, so the number of reported tiles equals the next
    // step to generate, and index, step and x agree for each entry below.
    ASSERT_EQ(static_cast<std::int32_t>(tiles.size()), LD::spawnCount);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]["step"], static_cast<int>(i));
        EXPECT_EQ(tiles[i]["x"], static_cast<double>(i));
        EXPECT_TRUE(tiles[i].contains("height"));
        EXPECT_TRUE(tiles[i]["kind"].is_string());
        EXPECT_TRUE(tiles[i]["entity"].is_string());
    }
}

}  // namespace
}  // namespace world
