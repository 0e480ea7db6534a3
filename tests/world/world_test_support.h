#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "world/biome.h"
#include "world/ld.h"

namespace world::testing {

/// A biome whose three tiers all have `size` steps and no entities.
inline std::shared_ptr<Biome> MakeBiome(const std::string& id, std::int32_t size = 100) {
    auto biome = std::make_shared<Biome>();
    biome->SetId(id);
    biome->assetName = id;
    biome->displayName = id;
    for (TierConfiguration& tier : biome->tiers) {
        tier.size = size;
    }
    return biome;
}

inline std::vector<std::shared_ptr<Biome>> FourBiomes() {
    return {MakeBiome("jungle"), MakeBiome("dune"), MakeBiome("cave"), MakeBiome("magma")};
}

/// Seeds the engine stream and clears the layout for the length of a test.
class ScopedWorldState {
public:
    explicit ScopedWorldState(std::uint64_t seed = 1234) {
        platform::Random::SetSeed(seed);
        LD::ResetAll();
    }
    ~ScopedWorldState() {
        LD::ResetAll();
        platform::Random::Reset();
    }
    ScopedWorldState(const ScopedWorldState&) = delete;
    ScopedWorldState& operator=(const ScopedWorldState&) = delete;
};

}  // namespace world::testing
