/*
 * Plays the WorldWalk scene frame by frame into a framebuffer and checks the generated tiles, the
 * picture and the repeatability for a seed. RunWalk resets the engine, seeds it, loads the scene
 * and calls back after each frame, so a test can look at a moment of the walk through LD, the
 * session step and the framebuffer. What a run leaves in those is still there for checks after
 * RunWalk returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"
#include "platform/state_report.h"
#include "samples/world_walk/world_walk.h"
#include "world/ld.h"
#include "world/world_content.h"

namespace world {
namespace {

// Runs the WorldWalk sample headless with `seed` for `frames` frames (or until the walk ends),
// calling `onFrame` after each one.
template <class OnFrame>
void RunWalk(std::uint64_t seed, int frames, platform::Framebuffer& framebuffer, OnFrame onFrame) {
    // Clears what an earlier call in the same test left behind. The seed and the layout reset come
    // before LoadScene, so that generation starts from a known point.
    platform::ResetRuntime();
    platform::Physics2D::ResetForTests();
    platform::Physics2D::InstallFrameStage();
    platform::Random::SetSeed(seed);
    LD::ResetAll();
    // Lives as long as the frame loop; the framebuffer belongs to the caller and can be read after
    // the return.
    platform::RenderStage render(framebuffer);
    samples::RegisterWorldWalkSample();
    // A failed load returns from RunWalk alone; the calling test goes on, already marked as
    // failed.
    ASSERT_TRUE(platform::SceneManager::LoadScene("WorldWalk"));
    for (int frame = 0; frame < frames; ++frame) {
        platform::FrameLoop::Frame(1.0f / 60.0f);
        onFrame(frame);
    }
}

class WorldWalkTest : public ::testing::Test {
protected:
    platform::ScopedRuntime runtime;
    platform::Framebuffer framebuffer;

    void SetUp() override {
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        WorldContent::Reset();
        core::GameManager::Session().SetStep(0);
        core::GameManager::Data().currentBiome = "jungle";
        core::GameManager::Data().currentTier = 0;
    }
    void TearDown() override {
        core::GameManager::Session().SetStep(0);
        LD::ResetAll();
        platform::Random::Reset();
    }
    static std::string Shot(const std::string& name) {
        const std::string dir = std::string(TILERUN_BINARY_DIR) + "/world_walk";
        // A folder that already exists is no error here.
        std::filesystem::create_directories(dir);
        return dir + "/" + name + ".png";
    }
};

// Walks through two whole biomes; screenshots just before the first checkpoint, at the
// first safe zone's edge and at the end (in the second safe zone) land in <build>/world_walk/ for a
// look.
TEST_F(WorldWalkTest, WalksTwoBiomesWithPaddingCheckpointsAndSafeZones) {
    int checkpointsSeen = 0;
    bool shotSafezone = false;
    std::int32_t firstSafezoneStart = 0;
    RunWalk(7, 1200, framebuffer, [&](int) {
        const std::int32_t step = core::GameManager::Session().step();
        // For a biome of 120 steps this is relative step 58, two before the checkpoint at 60. The
        // walker can stay on one step for several frames, so the counter lets a single shot
        // through.
        if (LD::biomeIndex == 0 && step == LD::biomeStart + LD::biomeSize() / 2 - 2 &&
            checkpointsSeen == 0) {
            ++checkpointsSeen;
            EXPECT_TRUE(platform::WritePng(framebuffer, Shot("checkpoint")));
        }
        if (LD::biomeIndex == 0 && step == LD::safezoneStart() - 1 && !shotSafezone) {
            shotSafezone = true;
            // Kept now because LD describes the second biome by the end of the walk.
            firstSafezoneStart = LD::safezoneStart();
            EXPECT_TRUE(platform::WritePng(framebuffer, Shot("safezone")));
        }
    });
    EXPECT_TRUE(platform::WritePng(framebuffer, Shot("end")));
    EXPECT_EQ(checkpointsSeen, 1);
    EXPECT_TRUE(shotSafezone);
    EXPECT_EQ(firstSafezoneStart, 121) << "jungle at tier 1 is 120 steps";

    EXPECT_EQ(LD::biomeIndex, 1);
    EXPECT_EQ(LD::biome->Id(), "dune");
    EXPECT_EQ(core::GameManager::Session().step(), LD::safezoneStart() + 1) << "the walk ended";
    // Checks the second biome only, from its first step through the end of its safe zone.
    for (std::int32_t step = LD::biomeStart; step <= LD::safezoneEnd(); ++step) {
        const TileData* tile = LD::tiles.GetTile(step);
        ASSERT_NE(tile, nullptr) << step;
        const std::int32_t relative = step - LD::biomeStart;
        if (step >= LD::safezoneStart()) {
            EXPECT_EQ(tile->kind, TileKind::Safezone) << step;
        } else if (relative == LD::biomeSize() / 2) {
            EXPECT_EQ(tile->kind, TileKind::Checkpoint) << step;
        } else {
            EXPECT_EQ(tile->kind, TileKind::Base) << step;
            // Padding is the first five steps, relative 0 to 4, and the last three, biomeEnd - 2
            // to biomeEnd.
            if (relative <= 4 || step >= LD::biomeEnd() - 2) {
                EXPECT_EQ(tile->entity, "") << "padding at " << step;
            }
        }
    }
    // The eraser keeps only the tiles near the player alive.
    int alive = 0;
    // The tile records remain after their objects are gone, so live objects are counted through
    // tileObject.
    for (const auto& entry : LD::tiles.entries()) {
        alive += entry.data.tileObject ? 1 : 0;
    }
    EXPECT_LT(alive, 50);
}

// The row must read as ground: below the walking surface the tiles fill the view down to its
// bottom edge, in either biome and in the safe zone, instead of floating over the sky.
TEST_F(WorldWalkTest, TheGroundFillsTheViewBelowTheTiles) {
    // In each column the top pixel is taken as sky; a bottom pixel of the same colour means a gap
    // under the tiles.
    const auto skyBelowTheTiles = [this] {
        int columns = 0;
        const int bottom = framebuffer.Height() - 1;
        for (int x = 0; x < framebuffer.Width(); ++x) {
            const platform::Color32 sky = framebuffer.At(x, 0);
            const platform::Color32 below = framebuffer.At(x, bottom);
            columns += below == sky ? 1 : 0;
        }
        return columns;
    };
    std::vector<std::pair<std::string, int>> checked;
    RunWalk(3, 1200, framebuffer, [&](int frame) {
        if (frame == 120 || frame == 400) {
            // Labelled during the walk, since LD::biome changes as it goes on; the results are
            // checked once the walk is over.
            checked.emplace_back(LD::biome->Id() + " at frame " + std::to_string(frame),
                                 skyBelowTheTiles());
        }
    });
    checked.emplace_back("the safe zone at the end", skyBelowTheTiles());
    for (const auto& [where, columns] : checked) {
        EXPECT_EQ(columns, 0) << where << ": sky shows under the tiles in " << columns
                              << " columns";
    }
}

TEST_F(WorldWalkTest, TheSameSeedGivesTheSameTiles) {
    const auto tilesAfter = [this](std::uint64_t seed) {
        RunWalk(seed, 400, framebuffer, [](int) {});
        return platform::StateReport::Build()["tiles"].dump();
    };
    const std::string first = tilesAfter(11);
    const std::string second = tilesAfter(11);
    const std::string other = tilesAfter(12);
    // A dump of some size rules out that two empty reports count as equal.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace world
