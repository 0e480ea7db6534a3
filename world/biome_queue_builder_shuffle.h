#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "world/biome.h"

namespace world {

/// A biome order that keeps the list order for its first pass and shuffles every later pass,
/// never starting a pass with the biome the previous pass ended on when the list holds two or
/// more distinct biomes (with one, it simply repeats).
class BiomeQueueBuilderShuffle {
public:
    /// Builds the first pass at once. Throws `ConfigurationError` for an empty list.
    explicit BiomeQueueBuilderShuffle(std::vector<std::shared_ptr<Biome>> biomes,
                                      platform::SystemRandom random = platform::SystemRandom());

    std::shared_ptr<Biome> GetNextBiome();

    const std::deque<std::shared_ptr<Biome>>& biomeQueue() const { return biomeQueue_; }

private:
    void BuildPass();

    std::deque<std::shared_ptr<Biome>> biomeQueue_;
    std::vector<std::shared_ptr<Biome>> availableBiomes_;
    platform::SystemRandom random_;
    std::shared_ptr<Biome> lastBiomeInPreviousQueue_;
    bool isFirstRun_ = true;
    bool canAvoidRepeat_ = false;
};

}  // namespace world
