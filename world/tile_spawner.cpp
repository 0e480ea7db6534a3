/*
 * Builds a tile from the base template, gives it content if asked, then names and reports it. When
 * `SetupEntity` returns an object, that object stands for the tile in place of the base: it gets
 * the name, goes to the callback and is returned.
 */
#include "world/tile_spawner.h"

#include <cmath>

#include "world/tile.h"

namespace world {
namespace {

// The search resumes at the cut, where the rest of the text has moved up. `part` must not be
// empty, or the loop would not end.
void EraseAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

}  // namespace

// Count 12 with template "SpikeTile(Clone)" gives "Tile12 - Spike"; with the base template or ""
// it gives "Tile12".
std::string TileSpawner::TileName(std::int32_t spawnCount, std::string_view tileTemplate,
                                  std::string_view baseTemplate) {
    std::string name = "Tile" + std::to_string(spawnCount);
    if (!tileTemplate.empty() && tileTemplate != baseTemplate) {
        std::string suffix(tileTemplate);
        EraseAll(suffix, "(Clone)");
        EraseAll(suffix, "Tile");
        name += " - " + suffix;
    }
    return name;
}

// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t TileSpawner::StepOf(float x) {
    return static_cast<std::int32_t>(std::nearbyint(x));
}

platform::GameObject* TileSpawner::SpawnTile(std::string_view tileTemplate, float spawnX,
                                             float spawnY, std::int32_t& spawnCount,
                                             const TileSpawned& onTileSpawned) {
    platform::GameObject* tile =
        platform::Templates::Instantiate(tileBaseTemplate_, parentTransform_);
    if (tile == nullptr) {
        return nullptr;
    }
    tile->transform().SetLocalPosition({spawnX, spawnY});
    tile->transform().SetLocalRotation(0.0f);

    platform::GameObject* standsFor = tile;
    if (!tileTemplate.empty() && tileTemplate != tileBaseTemplate_) {
        if (Tile* behaviour = tile->GetComponent<Tile>()) {
            if (platform::GameObject* content = behaviour->SetupEntity(tileTemplate)) {
                standsFor = content;
            }
        }
    }
    standsFor->SetName(TileName(spawnCount, tileTemplate, tileBaseTemplate_));
    if (onTileSpawned) {
        onTileSpawned(*standsFor, StepOf(spawnX));
    }
    // Advanced after the callback, which therefore still sees this tile's own number.
    ++spawnCount;
    return standsFor;
}

}  // namespace world
