#pragma once

#include <cstdint>
#include <string>

namespace world {

/// Shards of one biome needed to move on from a biome tier on the journey map.
struct ShardObjective {
    std::string biomeId;
    std::int32_t requiredShards = 0;
    bool operator==(const ShardObjective&) const = default;
};

}  // namespace world
