#pragma once

#include <nlohmann/json.hpp>

namespace world {

/// The world's part of the end-of-run state file, built from `LD`.
struct WorldReport {
    /// {"biome", "biomeIndex", "currentTier", "biomeStart", "biomeEnd", "safezoneStart",
    /// "safezoneEnd", "triggerMoveSafezone", "triggerBiomeUpdate", "spawnCount"}.
    static nlohmann::ordered_json LayoutJson();
    /// The registered tiles in step order: [{"step", "x", "height", "kind", "entity"}, ...].
    static nlohmann::ordered_json TilesJson();
};

}  // namespace world
