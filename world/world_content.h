#pragma once

#include <string>

#include "world/biome_loader.h"

namespace world {

/// The shipped biomes, loaded once from `<assets root>/biomes` (the sprite root, see
/// `platform::Sprites::Root`) with the house palette and the sprite folder to check names
/// against. Problems are logged as errors, each with its file and field.
class WorldContent {
public:
    /// The loaded content; on any error its biome list is empty.
    static const BiomeLoadResult& Get();
    /// Loads `directory` with the house palette and sprite checks, without caching.
    static BiomeLoadResult Load(const std::string& directory);
    /// Forgets the cached content (after the assets root changed, in tests).
    static void Reset();
};

}  // namespace world
