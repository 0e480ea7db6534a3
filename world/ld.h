#pragma once

#include <cstdint>
#include <memory>

#include "world/biome.h"
#include "world/tier_configuration.h"
#include "world/tier_level.h"
#include "world/tile_collection.h"

namespace world {

/// The level layout of the current run: one process-wide record of which biome is being
/// generated, where it and its safe zone lie along the row of tiles, the steps at which the
/// world reacts, where the next tile goes and which tile stands at which step. A tile's step
/// equals its x position. It survives scene loads; a new run resets it explicitly
/// (`ResetBounds`, `UpdateBounds`, `ResetGenerationData`). Game-thread only.
class LD {
public:
    LD() = delete;

    static constexpr float tileSize = 1.0f;
    /// Tiles of a biome's safe zone.
    static constexpr std::int32_t safezoneSize = 9;

    static inline TileCollection tiles;
    /// Position and step index of the next tile to spawn.
    static inline float spawnX = 0.0f;
    static inline float spawnY = 0.0f;
    static inline std::int32_t spawnCount = 0;
    /// The biome being generated, or none before the first `UpdateBounds`.
    static inline std::shared_ptr<Biome> biome;
    /// Biomes entered this run minus one (-1 before the first).
    static inline std::int32_t biomeIndex = -1;
    static inline TierLevel currentTier = TierLevel::Tier1;
    static inline std::int32_t biomeStart = 0;
    /// Last safe-zone tile of the current biome.
    static inline std::int32_t previousEnd = 0;

    static std::int32_t relativeCount() { return spawnCount - biomeStart; }
    /// The current biome's configuration at `currentTier`. Without a biome (or with a tier the
    /// biome lacks) a default configuration is answered and an error logged once, so that a
    /// broken set-up cannot crash generation.
    static TierConfiguration& tierConfig();
    static std::int32_t biomeSize() { return tierConfig().size; }
    static std::int32_t biomeEnd() { return biomeStart + biomeSize(); }
    static std::int32_t safezoneStart() { return biomeEnd() + 1; }
    static std::int32_t safezoneEnd() { return biomeEnd() + safezoneSize; }
    static std::int32_t triggerMoveSafezone() { return biomeEnd() - 14; }
    static std::int32_t triggerBiomeUpdate() { return safezoneEnd() - 4; }
    static std::int32_t safezoneSpawnPoint() { return safezoneEnd() - 4; }

    /// Makes `biomeData` current and moves the bounds on: the first biome starts at 0, each
    /// later one right after the previous safe zone.
    static void UpdateBounds(std::shared_ptr<Biome> biomeData);
    /// No biome, start and end 0, index -1. `currentTier` is kept.
    static void ResetBounds();
    /// Spawn cursor back to 0 and the register emptied (objects are not destroyed).
    static void ResetGenerationData();
    /// Everything back to its initial value, `currentTier` included. For tests and tools.
    static void ResetAll();
};

}  // namespace world
