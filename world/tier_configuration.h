#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "world/shard_objective.h"
#include "world/spawnable_entity.h"

namespace world {

/// An inclusive integer range (min, max).
struct IntRange {
    std::int32_t min = 1;
    std::int32_t max = 1;
    bool operator==(const IntRange&) const = default;
};

/// What a biome holds at one tier: its length, colours, pickup amounts, the shards needed to
/// leave it on the journey map and the entity table of its tiles.
struct TierConfiguration {
    /// Steps of the biome before its safe zone.
    std::int32_t size = 100;
    platform::Color camOverrideColor = platform::Color::White();
    platform::Color backgroundOverrideColor = platform::Color::White();
    platform::Color tierDependentLayerColor = platform::Color::White();
    IntRange coinAmountRange;
    IntRange gemAmountRange;
    std::vector<ShardObjective> shardObjectives;
    /// Weights (0..100) of entity group sizes 2, 3 and 4.
    std::array<std::int32_t, 3> groupWeights{0, 0, 0};
    std::vector<SpawnableEntity> spawnableEntities;

    /// A uniform integer from range.min to range.max, both included (engine random stream).
    static std::int32_t GetRandomValueFromRange(IntRange range);
};

}  // namespace world
