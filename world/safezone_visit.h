#pragma once

#include <cstdint>
#include <memory>

#include "world/biome.h"
#include "world/tier_level.h"

namespace world {

/// One safe zone as the player meets it: the biome it completes and that biome's tier, and its
/// first and last step. Recorded when the zone's scenery moves into place, before the layout
/// switches to the next biome, so the reward and the reports name the biome just completed.
struct SafezoneVisit {
    std::shared_ptr<const Biome> biome;
    TierLevel tier = TierLevel::Tier1;
    /// Biomes entered this run before the completed one (0 for the first).
    std::int32_t biomeIndex = 0;
    std::int32_t start = 0;
    std::int32_t end = -1;

    bool valid() const { return biome != nullptr; }
    bool Contains(std::int32_t step) const { return step >= start && step <= end; }
};

}  // namespace world
