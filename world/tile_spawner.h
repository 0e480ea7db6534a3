#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/objects.h"

namespace world {

/// Creates tile objects from the base tile template under a parent and names them by step.
class TileSpawner {
public:
    /// Called with the tile object and its step (x rounded half to even).
    using TileSpawned = std::function<void(platform::GameObject& tile, std::int32_t step)>;

    TileSpawner(std::string tileBaseTemplate, platform::Transform* parentTransform)
        : tileBaseTemplate_(std::move(tileBaseTemplate)), parentTransform_(parentTransform) {}

    /// Creates a base tile at local (spawnX, spawnY), gives it `tileTemplate`'s content ("" or
    /// the base template: none), names it "Tile<spawnCount>[ - <template>]", reports it to
    /// `onTileSpawned` and advances `spawnCount`. Returns the object standing for the tile, or
    /// nullptr (nothing counted) when the base template cannot be built.
    platform::GameObject* SpawnTile(std::string_view tileTemplate, float spawnX, float spawnY,
                                    std::int32_t& spawnCount, const TileSpawned& onTileSpawned);

    /// "Tile<count>" plus " - " and the template name stripped of "(Clone)" and "Tile".
    static std::string TileName(std::int32_t spawnCount, std::string_view tileTemplate,
                                std::string_view baseTemplate);
    /// x rounded to the nearest integer, halves to even.
    static std::int32_t StepOf(float x);

private:
    std::string tileBaseTemplate_;
    platform::Transform* parentTransform_;
};

}  // namespace world
