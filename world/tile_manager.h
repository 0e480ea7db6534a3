#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "world/tile_configuration.h"
#include "world/tile_elevation.h"
#include "world/tile_selector.h"
#include "world/tile_spawner.h"

namespace world {

/// Keeps the row of tiles ahead of the player filled: every frame of a run in progress it
/// generates at most one chunk when the generated row does not reach `chunkGenerationThreshold`
/// tiles beyond the player's step. Heights come from its elevation walker, contents from its
/// selector, the layout (padding, checkpoint, safe zone) from `LD`. The direct children it has
/// when it starts are the run's starting tiles. Adds the "tiles" field to the state report.
///
/// Set the fields before Awake (in the scene builder). Awake refuses a set-up without a base
/// or safe-zone template, or with a chunk size below 1: it logs the error and the manager
/// stays disabled.
class TileManager : public platform::Component {
public:
    platform::Vec2 elevationBounds{-1.0f, 2.0f};
    std::int32_t chunkSize = 8;
    TileConfiguration tileConfig;
    /// Tiles that must exist beyond the player; computed at start from the camera.
    std::int32_t chunkGenerationThreshold = 0;

    static constexpr std::int32_t BIOME_START_PADDING = 4;
    static constexpr std::int32_t BIOME_END_PADDING = 2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// Generates one chunk now: up to `chunkSize` tiles, stopping where generation must wait.
    void GenerateChunk();
    /// True while the last spawned tile lies fewer than the threshold tiles beyond `step`.
    bool NeedsChunk(std::int32_t step) const;
    /// False at the end of a biome's safe zone (until the next biome is set up) and while the
    /// player stands on the safe zone's spawn point.
    static bool CanSpawnTile(std::int32_t playerStep);
    /// Places an ethereal tile at `spawnPos` and registers it at the player's step, replacing
    /// (and destroying) the tile registered there. nullptr without an ethereal template.
    platform::GameObject* SpawnEthereal(platform::Vec2 spawnPos);
    /// Drops register entries well behind the player and loads the new tier's entities.
    void OnBiomeChange();

    /// Whether Awake accepted the set-up.
    bool valid() const { return valid_; }
    TileElevation& tileElevation() { return *tileElevation_; }
    TileSelector& tileSelector() { return *tileSelector_; }

private:
    void RegisterStartingTiles();

    std::optional<TileElevation> tileElevation_;
    std::optional<TileSelector> tileSelector_;
    std::optional<TileSpawner> tileSpawner_;
    bool valid_ = false;
    int stateReportId_ = -1;
    platform::Subscription onBiome_;
};

}  // namespace world
