/*
 * Extends the row of tiles ahead of the player, following the biome layout in `LD`. `Start`
 * registers the pre-placed tiles, which sets the count and x position from which `Update` goes on
 * chunk by chunk. For each new tile the elevation walker writes `LD::spawnY`, the selector picks a
 * template, and the spawner builds the object, has it registered and advances `LD::spawnCount`. A
 * biome change prunes the register and hands the selector a new entity table.
 */
#include "world/tile_manager.h"

#include <cmath>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/game_state.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "world/configuration_error.h"
#include "world/ld.h"
#include "world/world_report.h"

namespace world {
namespace {

bool Assigned(const std::string& templateName) {
    return !templateName.empty() && platform::Templates::Has(templateName);
}

std::int32_t PlayerStep() {
    return core::GameManager::Session().step();
}

// Without a main camera the width is worked out from the target resolution, so the threshold can
// still be computed.
float VisibleWidth() {
    if (const platform::Camera* camera = platform::Camera::main()) {
        return camera->view().worldWidth();
    }
    return platform::CameraView{.targetWidth = platform::Camera::targetWidth(),
                                .targetHeight = platform::Camera::targetHeight()}
        .worldWidth();
}

}  // namespace

void TileManager::Awake() {
    // The helpers are created even when the checks below fail, so after Awake `tileElevation()`
    // and `tileSelector()` do not dereference an empty optional.
    tileSelector_.emplace(chunkSize, tileConfig);
    tileSpawner_.emplace(tileConfig.tileBase, &transform());
    tileElevation_.emplace(elevationBounds);
    valid_ = false;
    if (!Assigned(tileConfig.tileBase)) {
        platform::Logger::LogError("Base tile must be assigned.");
    } else if (!Assigned(tileConfig.tileSafezone)) {
        platform::Logger::LogError("Safe zone tile must be assigned.");
    } else if (chunkSize < 1) {
        platform::Logger::LogError("[TileManager] chunkSize must be at least 1, got " +
                                   std::to_string(chunkSize) + ".");
    } else {
        valid_ = true;
    }
    if (!valid_) {
        SetEnabled(false);
    }
}

void TileManager::OnEnable() {
    onBiome_ = core::Events::onBiome.Subscribe(*this, &TileManager::OnBiomeChange);
    stateReportId_ = platform::StateReport::Add(
        [](nlohmann::ordered_json& state) { state["tiles"] = WorldReport::TilesJson(); });
}

void TileManager::OnDisable() {
    onBiome_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void TileManager::Start() {
    // The width is rounded up before doubling: 17.3 gives 36 tiles.
    chunkGenerationThreshold = 2 * static_cast<std::int32_t>(std::ceil(VisibleWidth()));
    RegisterStartingTiles();
}

void TileManager::RegisterStartingTiles() {
    LD::ResetGenerationData();
    const platform::GameObject* last = nullptr;
    for (platform::Transform* child : transform().children()) {
        platform::GameObject& tile = child->gameObject();
        if (!tile.activeSelf() || tile.isDestroying()) {
            continue;
        }
        const std::int32_t step = TileSpawner::StepOf(child->position().x);
        // Children left of step 0 neither count nor affect where the row continues.
        if (step < 0) {
            continue;
        }
        LD::tiles.UpsertTile(step, tile);
        LD::spawnCount += 1;
        // The last accepted child in child order, not the one farthest right, decides where
        // generation continues, so the starting tiles must be ordered from left to right.
        last = &tile;
    }
    // Without starting tiles the row simply begins at step 0.
    LD::spawnX = last ? last->transform().position().x + 1.0f : 0.0f;
}

void TileManager::Update() {
    if (!valid_ || !core::IsInProgress(core::GameManager::State())) {
        return;
    }
    if (NeedsChunk(PlayerStep())) {
        GenerateChunk();
    }
}

// With steps running from 0 without gaps, `spawnCount - 1` is the last tile's step. For a
// threshold of 36 and the player at step 10, chunks are needed until tile 46 exists.
bool TileManager::NeedsChunk(std::int32_t step) const {
    return LD::spawnCount - 1 < chunkGenerationThreshold + step;
}

bool TileManager::CanSpawnTile(std::int32_t playerStep) {
    return LD::spawnCount != LD::safezoneEnd() + 1 && playerStep != LD::safezoneSpawnPoint();
}

void TileManager::GenerateChunk() {
    if (!tileSelector_) {
        return;
    }
    TileSelector& selector = *tileSelector_;
    // Each chunk needs its own pattern, because `loopIndex` restarts at 0 and indexes into it.
    selector.GenerateProbabilityMap(LD::tierConfig().groupWeights);
    if (chunkSize <= 0) {
        return;
    }
    const std::int32_t playerStep = PlayerStep();
    const auto registerTile = [](platform::GameObject& tile, std::int32_t step) {
        LD::tiles.UpsertTile(step, tile);
    };
    try {
        // The condition is checked again for each tile because `SpawnTile` advances
        // `LD::spawnCount`; a chunk can therefore end early, right after the safe zone's last
        // tile.
        for (std::int32_t loopIndex = 0; loopIndex < chunkSize && CanSpawnTile(playerStep);
             ++loopIndex) {
            tileElevation_->SetNextElevation();
            const std::int32_t s = LD::spawnCount;
            const bool isSafezone = LD::safezoneStart() <= s && s <= LD::safezoneEnd();
            // In a biome of 40 tiles that starts at step 100, the middle tile is step 120.
            const bool isMiddleTile = s - LD::biomeStart == LD::biomeSize() / 2;
            // Both ranges include their ends: for a biome from 100 to 139, steps 100 to 104 and
            // 137 to 139 carry no entity.
            const bool isTileEmpty =
                (LD::biomeStart <= s && s <= LD::biomeStart + BIOME_START_PADDING) ||
                (LD::biomeEnd() - BIOME_END_PADDING <= s && s <= LD::biomeEnd());
            const std::string tileTemplate = selector.DetermineTileTemplate(
                s, LD::relativeCount(), isSafezone, isTileEmpty, isMiddleTile, loopIndex);
            if (tileSpawner_->SpawnTile(tileTemplate, LD::spawnX, LD::spawnY, LD::spawnCount,
                                        registerTile) == nullptr) {
                platform::Logger::LogError("[TileManager] The base tile template '" +
                                           tileConfig.tileBase + "' could not be built.");
                return;
            }
            LD::spawnX += LD::tileSize;
        }
    } catch (const ConfigurationError& error) {
        platform::Logger::LogError(error.what());
    }
}

platform::GameObject* TileManager::SpawnEthereal(platform::Vec2 spawnPos) {
    if (!Assigned(tileConfig.tileEthereal)) {
        platform::Logger::LogError("[TileManager] No ethereal tile template is assigned.");
        return nullptr;
    }
    platform::GameObject* tile =
        platform::Templates::Instantiate(tileConfig.tileEthereal, spawnPos, &transform());
    if (tile != nullptr) {
        // `LD::spawnCount` and `LD::spawnX` are left alone, since this tile does not extend the
        // row.
        LD::tiles.UpsertTile(PlayerStep(), *tile);
    }
    return tile;
}

void TileManager::OnBiomeChange() {
    // At step 50 with chunks of 8, entries below step 42 are dropped.
    LD::tiles.ClearTiles(PlayerStep() - chunkSize);
    if (tileSelector_) {
        tileSelector_->InitializeEntities(LD::tierConfig().spawnableEntities);
    }
}

}  // namespace world
