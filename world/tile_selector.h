#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "world/spawnable_entity.h"
#include "world/tile_configuration.h"

namespace world {

/// Decides, tile by tile, which template a generated tile gets: a special tile, an entity
/// drawn by weight under the entities' rules, or nothing. Per chunk it first lays out a
/// pattern of occupied and empty slots in small groups. Draws from the engine random stream.
class TileSelector {
public:
    using EntitySelected = std::function<void(const SpawnableEntity&)>;

    TileSelector(std::int32_t chunkSize, TileConfiguration tileConfig,
                 EntitySelected onEntitySelected = {});

    /// Makes `entities` the current table (the selector keeps a pointer: the table must outlive
    /// its use) and initialises every entry. The previous pick is kept.
    void InitializeEntities(std::vector<SpawnableEntity>& entities);
    /// A fresh slot pattern for the next chunk from the tier's group-size weights.
    void GenerateProbabilityMap(const std::array<std::int32_t, 3>& groupWeights);
    /// The template for the tile at `currentStep` (biome-relative `relativeStep`, slot
    /// `loopIndex` of the chunk); "" for a plain tile. Throws `ConfigurationError` for an entity
    /// whose occurrence rules contradict each other.
    std::string DetermineTileTemplate(std::int32_t currentStep, std::int32_t relativeStep,
                                      bool isSafezone, bool isTileEmpty, bool isMiddleTile,
                                      std::int32_t loopIndex);

    /// Group size 2, 3 or 4 drawn by `groupWeights` (2 when they are all 0).
    static std::int32_t SelectGroupSize(const std::array<std::int32_t, 3>& groupWeights);
    bool ShouldSkipTile(std::int32_t loopIndex) const;
    /// The weighted pick among the entities the rules allow; "" when none is picked.
    std::string SelectWeightedRandom(std::int32_t currentStep, std::int32_t relativeStep);

    std::int32_t chunkSize() const { return chunkSize_; }
    const TileConfiguration& tileConfig() const { return tileConfig_; }
    const std::vector<std::int32_t>& probabilityMap() const { return probabilityMap_; }
    /// The entity picked for the previous tile (a copy of its entry), or nullptr after a plain
    /// or special tile.
    const SpawnableEntity* lastSelectedEntity() const {
        return lastSelectedEntity_ ? &*lastSelectedEntity_ : nullptr;
    }

private:
    std::int32_t chunkSize_;
    TileConfiguration tileConfig_;
    EntitySelected onEntitySelected_;
    std::vector<SpawnableEntity>* spawnableEntities_ = nullptr;
    std::vector<std::int32_t> probabilityMap_;
    bool hasMap_ = false;
    // A copy rather than a pointer: the previous biome's table may be gone when the next
    // biome's first tile asks for its neighbour rules.
    std::optional<SpawnableEntity> lastSelectedEntity_;
    std::vector<SpawnableEntity*> candidates_;
};

}  // namespace world
