#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/store_data.h"
#include "world/biome.h"

namespace world {

/// The order of biomes within a run: from the saved biome to the end of the list at the saved
/// tier, then the whole list again and again, at tier index 1 once a run started at tier 0
/// wraps. Writes the tier into `LD::currentTier`.
class BiomeQueueBuilder {
public:
    /// Builds the first pass from the save record's `currentBiome` and `currentTier`. A biome
    /// id no biome has starts from the first biome, and a tier outside the biome's tiers is
    /// clamped into range, each with a warning. Throws `ConfigurationError` for an empty list.
    BiomeQueueBuilder(std::vector<std::shared_ptr<Biome>> biomes, const core::StoreData& data);

    /// The next biome; refills the queue (raising tier 0 to 1) when it is empty.
    std::shared_ptr<Biome> GetNextBiome();

    std::int32_t currentTierIndex() const { return currentTierIndex_; }
    std::int32_t currentBiomeIndex() const { return currentBiomeIndex_; }
    const std::deque<std::shared_ptr<Biome>>& biomeQueue() const { return biomeQueue_; }

private:
    std::deque<std::shared_ptr<Biome>> biomeQueue_;
    std::vector<std::shared_ptr<Biome>> availableBiomes_;
    std::int32_t currentTierIndex_ = 0;
    std::int32_t currentBiomeIndex_ = 0;
};

}  // namespace world
