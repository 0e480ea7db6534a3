/*
 * Loads the biomes on first request and hands out the same stored result until it is reset.
 */
#include "world/world_content.h"

#include <optional>

#include "platform/log.h"
#include "platform/sprites.h"

namespace world {
namespace {
std::optional<BiomeLoadResult>& Cache() {
    static std::optional<BiomeLoadResult> cache;
    return cache;
}
}  // namespace

BiomeLoadResult WorldContent::Load(const std::string& directory) {
    BiomeLoader::Options options{
        .palette = &platform::Sprites::palette(),
        .spriteExists =
            [](std::string_view name) { return platform::Sprites::Load(name) != nullptr; },
    };
    BiomeLoadResult result = BiomeLoader::LoadAll(directory, options);
    for (const std::string& error : result.errors) {
        platform::Logger::LogError("[Biomes] " + error);
    }
    return result;
}

const BiomeLoadResult& WorldContent::Get() {
    if (!Cache()) {
        // A result with errors is stored too, so they are logged once and the load is not tried
        // again before Reset.
        Cache() = Load(platform::Sprites::Root() + "/biomes");
    }
    return *Cache();
}

// References returned earlier by Get point into the cache and must not be used after this.
void WorldContent::Reset() {
    Cache().reset();
}

}  // namespace world
