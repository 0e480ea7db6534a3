#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hazards/hazard_catalog.h"

namespace hazards {

/// What `HazardLoader::LoadAll` found. `errors` lists every problem as
/// "<file>: <field path>: <reason>"; any error means the content must not be used.
struct HazardLoadResult {
    HazardCatalog catalog;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Reads and checks the hazard records: `traps.json` and one `enemies/<biome>.json` per biome,
/// each with a melee and a ranged enemy. Damage and hit points are whole numbers that are not
/// negative, ranges and speeds are above 0, tier tables hold one to three entries of
/// multipliers that are not negative, and sprites must exist. Never throws.
class HazardLoader {
public:
    /// The enemy kinds every biome must author.
    static constexpr std::string_view kMeleeEntity = "enemy_melee";
    static constexpr std::string_view kRangedEntity = "enemy_ranged";

    struct Options {
        /// Known sprite names; when empty, sprite names are only checked to be strings.
        std::function<bool(std::string_view)> spriteExists;
        /// Biome ids that must have an enemy file.
        std::vector<std::string> biomes;
    };

    /// Parses one biome's enemy file into `catalog`; the file's "biome" must equal
    /// `expectedBiome` when that is given.
    static void ParseEnemies(std::string_view text, std::string_view file, const Options& options,
                             HazardCatalog& catalog, std::vector<std::string>& errors,
                             std::string_view expectedBiome = {});
    static void ParseTraps(std::string_view text, std::string_view file, TrapRecords& traps,
                           std::vector<std::string>& errors);
    /// Loads `<directory>/traps.json` and `<directory>/enemies/*.json`.
    static HazardLoadResult LoadAll(const std::string& directory, const Options& options);
};

}  // namespace hazards
