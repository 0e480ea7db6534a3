/*
 * Keeps one loaded result for the process, together with the sprite root it came from. Get loads
 * again when that root has changed or Reset has emptied the cache, and logs the errors of each
 * load once.
 */
#include "hazards/hazard_content.h"

#include <optional>

#include "platform/log.h"
#include "platform/sprites.h"
#include "world/world_content.h"

namespace hazards {
namespace {

struct Cache {
    std::string root;
    std::optional<HazardLoadResult> result;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

HazardLoadResult HazardContent::Load(const std::string& assetsRoot) {
    // Sprite names are checked by really loading them, so the sprite root must be set before this
    // runs.
    HazardLoader::Options options{
        .spriteExists =
            [](std::string_view name) { return platform::Sprites::Load(name) != nullptr; },
        .biomes = world::WorldContent::Get().settings.biomes,
    };
    return HazardLoader::LoadAll(assetsRoot + "/hazards", options);
}

const HazardLoadResult& HazardContent::Get() {
    Cache& cache = TheCache();
    const std::string& root = platform::Sprites::Root();
    if (!cache.result || cache.root != root) {
        cache.root = root;
        cache.result = Load(root);
        for (const std::string& error : cache.result->errors) {
            platform::Logger::LogError("[Hazards] " + error);
        }
    }
    return *cache.result;
}

// Destroys the stored result, so references returned earlier by Get must no longer be used.
void HazardContent::Reset() {
    TheCache().result.reset();
}

}  // namespace hazards
