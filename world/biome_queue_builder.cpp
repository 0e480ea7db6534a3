/*
 * Hands out a run's biomes from a queue that the constructor fills from the saved position and
 * GetNextBiome refills with the full list. The current tier is kept both here and in the shared
 * `LD::currentTier`, which changes as soon as a refill raises it.
 */
#include "world/biome_queue_builder.h"

#include <algorithm>

#include "platform/log.h"
#include "world/configuration_error.h"
#include "world/ld.h"

namespace world {

BiomeQueueBuilder::BiomeQueueBuilder(std::vector<std::shared_ptr<Biome>> biomes,
                                     const core::StoreData& data)
    : availableBiomes_(std::move(biomes)) {
    // Nulls go first, since the lookup below dereferences every entry and a list of nothing but
    // nulls must count as empty.
    std::erase(availableBiomes_, nullptr);
    if (availableBiomes_.empty()) {
        throw ConfigurationError("The biome queue needs at least one biome.");
    }
    const auto found =
        std::find_if(availableBiomes_.begin(), availableBiomes_.end(),
                     [&data](const auto& biome) { return biome->Id() == data.currentBiome; });
    if (found == availableBiomes_.end()) {
        platform::Logger::LogWarning("[Biomes] Saved biome '" + data.currentBiome +
                                     "' is unknown; starting from '" +
                                     availableBiomes_.front()->Id() + "'.");
        currentBiomeIndex_ = 0;
    } else {
        currentBiomeIndex_ = static_cast<std::int32_t>(found - availableBiomes_.begin());
    }

    const std::int32_t lastTier =
        static_cast<std::int32_t>(availableBiomes_[currentBiomeIndex_]->tiers.size()) - 1;
    currentTierIndex_ = std::clamp(data.currentTier, 0, lastTier);
    if (currentTierIndex_ != data.currentTier) {
        platform::Logger::LogWarning("[Biomes] Saved tier " + std::to_string(data.currentTier) +
                                     " is out of range; using tier " +
                                     std::to_string(currentTierIndex_) + ".");
    }
    LD::currentTier = static_cast<TierLevel>(currentTierIndex_);
    // With biomes A, B, C and B saved, the first pass is B, C; A first appears after the refill.
    biomeQueue_.assign(availableBiomes_.begin() + currentBiomeIndex_, availableBiomes_.end());
}

std::shared_ptr<Biome> BiomeQueueBuilder::GetNextBiome() {
    if (biomeQueue_.empty()) {
        // Only tier 0 is raised, so a run started at tier 2 stays there on every wrap.
        if (currentTierIndex_ <= 0) {
            currentTierIndex_ += 1;
            LD::currentTier = static_cast<TierLevel>(currentTierIndex_);
        }
        biomeQueue_.assign(availableBiomes_.begin(), availableBiomes_.end());
    }
    // Moved out before the pop destroys the slot; `availableBiomes_` keeps its own reference for
    // later passes.
    std::shared_ptr<Biome> next = std::move(biomeQueue_.front());
    biomeQueue_.pop_front();
    return next;
}

}  // namespace world
