/*
 * Builds a small world of game objects for tests and moves it forward frame by frame. SetUp resets
 * the shared physics, sprite, template and run-counter state; a test then calls Build before
 * anything that uses tileManager, and drives the step with WalkTo, Frame or Settle. Tiles are
 * generated during frames for the current step, and KindAt reads them back from LD::tiles.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sprites.h"
#include "world/ld.h"
#include "world/procedural_manager.h"
#include "world/tile_eraser.h"
#include "world/tile_manager.h"
#include "world/world_templates.h"
#include "world_test_support.h"

namespace world::testing {

/// A run's world without a player: camera, procedural manager, tile manager with starting
/// tiles, optionally an eraser; the step is driven by hand through the stand-in run counters.
class WorldRunFixture : public ::testing::Test {
protected:
    platform::ScopedRuntime runtime;
    ScopedWorldState state{4242};
    ProceduralManager* procedural = nullptr;
    TileManager* tileManager = nullptr;
    platform::GameObject* eraser = nullptr;

    void SetUp() override {
        platform::Physics2D::ResetForTests();
        platform::Physics2D::InstallFrameStage();
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        // Needed before Build, which instantiates the start tile from these templates.
        WorldTemplates::Register();
        core::GameManager::Session().SetStep(0);
        core::GameManager::Data().currentBiome = "jungle";
        core::GameManager::Data().currentTier = 0;
    }
    void TearDown() override {
        // The run counters are shared by the whole process, so values left here would leak into
        // the next test.
        core::GameManager::Session().SetStep(0);
        core::GameManager::Data().currentBiome = "jungle";
        core::GameManager::Data().currentTier = 0;
    }

    struct RunSetup {
        std::vector<std::shared_ptr<Biome>> biomes = FourBiomes();
        int startingTiles = 6;
        std::int32_t chunkSize = 8;
        bool eraser = false;
        TileConfiguration tileConfig = WorldTemplates::Configuration();
        /// Adds components to the "World" object before it wakes (a scenery controller).
        std::function<void(platform::GameObject&)> decorateWorld;
    };

    void Build(RunSetup setup) {
        // Held until Build returns, so components get their fields, such as chunkSize, before they
        // wake.
        platform::BuildScope scope;
        platform::GameObject& camera = platform::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();

        platform::GameObject& world = platform::GameObject::Create("World");
        procedural = &world.AddComponent<ProceduralManager>();
        procedural->biomes = setup.biomes;
        if (setup.decorateWorld) {
            setup.decorateWorld(world);
        }

        platform::GameObject& tiles = platform::GameObject::Create("TileManager");
        tileManager = &tiles.AddComponent<TileManager>();
        tileManager->chunkSize = setup.chunkSize;
        tileManager->tileConfig = setup.tileConfig;
        // Start tiles sit one unit apart from x = 0, so the default six stand at x = 0 to 5.
        for (int i = 0; i < setup.startingTiles; ++i) {
            platform::Templates::Instantiate(WorldTemplates::kTileStart,
                                             {static_cast<float>(i), 0.0f}, &tiles.transform());
        }
        // The eraser pointer stays null unless a test asks for one.
        if (setup.eraser) {
            eraser = &CreateTileEraser(6.0f);
        }
    }

    static void Frame() { platform::FrameLoop::Frame(1.0f / 60.0f); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    /// Runs frames until no chunk is needed (at most `limit`).
    void Settle(int limit = 100) {
        // Stops at the limit, when no chunk is wanted, or when the step allows no new tile. The
        // frame after the loop is run in any case, so a call costs at least one frame.
        for (int i = 0;
             i < limit && tileManager->NeedsChunk(Step()) && TileManager::CanSpawnTile(Step());
             ++i) {
            Frame();
        }
        Frame();
    }
    static std::int32_t Step() { return core::GameManager::Session().step(); }
    /// Walks one step per frame up to `target`, generating on the way.
    void WalkTo(std::int32_t target) {
        // One frame per step lets the manager generate as the step moves. A target already reached
        // skips the walk and only settles.
        while (Step() < target) {
            core::GameManager::Session().AddStep(1);
            Frame();
        }
        Settle();
    }
    static TileKind KindAt(std::int32_t step) {
        const TileData* tile = LD::tiles.GetTile(step);
        // Records a failure without leaving the function; the Base returned for a missing tile
        // only lets the caller go on.
        EXPECT_NE(tile, nullptr) << "no tile registered at step " << step;
        return tile ? tile->kind : TileKind::Base;
    }
};

}  // namespace world::testing
