#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/sprite_palette.h"
#include "world/biome.h"

namespace world {

/// Generation settings authored beside the biomes (assets/biomes/world.json).
struct WorldSettings {
    /// Biome ids in journey order; each names assets/biomes/<id>.json.
    std::vector<std::string> biomes;
    std::int32_t chunkSize = 8;
    platform::Vec2 elevationBounds{-1.0f, 2.0f};
};

/// Everything loaded from a biome folder. `errors` lists every problem found as
/// "<file>: <field path>: <reason>"; any error means the content must not be used.
struct BiomeLoadResult {
    WorldSettings settings;
    std::vector<std::shared_ptr<Biome>> biomes;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Reads and checks the biome records. Colours are names of the house palette; entity ids
/// must be known; sizes, ranges, weights and the occurrence and step rules must be usable, so
/// that a broken asset is refused at start rather than misbehaving in a run. Never throws.
class BiomeLoader {
public:
    /// The smallest biome size for which both step triggers lie ahead of the player even when
    /// the biome opens a run (its scenery trigger, at size - 14, must come after step 0).
    static constexpr std::int32_t kMinimumBiomeSize = 15;

    struct Options {
        /// Palette the colour names are looked up in; required for colour fields.
        const platform::Palette* palette = nullptr;
        /// Known entity ids; by default the entity catalogue.
        std::function<bool(std::string_view)> entityExists;
        /// Known sprite names; when empty, sprite names are only checked to be strings.
        std::function<bool(std::string_view)> spriteExists;
    };

    /// Parses one biome record; `file` names it in errors. The id must equal `expectedId`
    /// when that is given.
    static std::optional<Biome> ParseBiome(std::string_view text, std::string_view file,
                                           const Options& options, std::vector<std::string>& errors,
                                           std::string_view expectedId = {});
    static std::optional<WorldSettings> ParseSettings(std::string_view text, std::string_view file,
                                                      std::vector<std::string>& errors);
    /// Loads `<directory>/world.json` and every biome it lists, and checks that shard
    /// objectives name listed biomes.
    static BiomeLoadResult LoadAll(const std::string& directory, const Options& options);
};

}  // namespace world
