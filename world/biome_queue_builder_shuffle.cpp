/*
 * Hands out biomes from a queue that BuildPass fills, once in the constructor and again whenever
 * GetNextBiome finds it empty. Each pass holds the complete list, and its last biome is remembered
 * so that the next pass can avoid opening with it.
 */
#include "world/biome_queue_builder_shuffle.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/list_extensions.h"
#include "world/configuration_error.h"

namespace world {

BiomeQueueBuilderShuffle::BiomeQueueBuilderShuffle(std::vector<std::shared_ptr<Biome>> biomes,
                                                   platform::SystemRandom random)
    : availableBiomes_(std::move(biomes)), random_(std::move(random)) {
    std::erase(availableBiomes_, nullptr);
    if (availableBiomes_.empty()) {
        throw ConfigurationError("The biome queue needs at least one biome.");
    }
    const auto& first = availableBiomes_.front();
    // Compares pointers, not ids, just as the repeat test in BuildPass does. It must be set before
    // any pass after the first.
    canAvoidRepeat_ = std::any_of(availableBiomes_.begin(), availableBiomes_.end(),
                                  [&first](const auto& biome) { return biome != first; });
    BuildPass();
}

void BiomeQueueBuilderShuffle::BuildPass() {
    std::vector<std::shared_ptr<Biome>> pass = availableBiomes_;
    if (!isFirstRun_) {
        // Shuffles by giving each biome a random key and sorting on it; equal keys keep list
        // order. The pointers are moved out of `pass` and then back in sorted order.
        std::vector<std::pair<int, std::shared_ptr<Biome>>> keyed;
        keyed.reserve(pass.size());
        for (auto& biome : pass) {
            keyed.emplace_back(random_.Next(0x7fffffff), std::move(biome));
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < pass.size(); ++i) {
            pass[i] = std::move(keyed[i].second);
        }
        // With a single distinct biome the rule can never hold; it would reshuffle forever.
        while (canAvoidRepeat_ && pass.front() == lastBiomeInPreviousQueue_) {
            core::ListExtensions::Shuffle(std::span<std::shared_ptr<Biome>>(pass), random_);
        }
    }
    // Recorded after any reshuffle, so it is the biome this pass really ends on.
    lastBiomeInPreviousQueue_ = pass.back();
    biomeQueue_.assign(pass.begin(), pass.end());
    isFirstRun_ = false;
}

std::shared_ptr<Biome> BiomeQueueBuilderShuffle::GetNextBiome() {
    if (biomeQueue_.empty()) {
        BuildPass();
    }
    std::shared_ptr<Biome> next = std::move(biomeQueue_.front());
    biomeQueue_.pop_front();
    return next;
}

}  // namespace world
