/*
 * Keeps the run's shared layout record. UpdateBounds advances it one biome at a time, and the
 * derived positions in the header follow from biomeStart and the size tierConfig finds for
 * currentTier.
 */
#include "world/ld.h"

#include <utility>

#include "platform/log.h"

namespace world {

TierConfiguration& LD::tierConfig() {
    const auto index = static_cast<std::int32_t>(currentTier);
    if (biome && index >= 0 && index < kTierCount) {
        return biome->tiers[static_cast<std::size_t>(index)];
    }
    static TierConfiguration fallback;
    static bool reported = false;
    if (!reported) {
        reported = true;
        platform::Logger::LogError(
            "[World] No biome tier configuration is current; using a default one.");
    }
    return fallback;
}

void LD::UpdateBounds(std::shared_ptr<Biome> biomeData) {
    biome = std::move(biomeData);
    biomeIndex += 1;
    biomeStart = biomeIndex == 0 ? 0 : previousEnd + 1;
    // Must come last, as safezoneEnd reads the new biome and biomeStart. A first biome of size 50
    // ends its zone at 59, so the next starts at 60.
    previousEnd = safezoneEnd();
}

void LD::ResetBounds() {
    biome.reset();
    biomeStart = 0;
    previousEnd = 0;
    biomeIndex = -1;
}

void LD::ResetGenerationData() {
    spawnX = 0.0f;
    spawnY = 0.0f;
    spawnCount = 0;
    tiles.ClearTiles();
}

void LD::ResetAll() {
    ResetBounds();
    ResetGenerationData();
    currentTier = TierLevel::Tier1;
}

}  // namespace world
