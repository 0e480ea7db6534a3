/*
 * Turns the hazard JSON files into a catalog while collecting every problem it meets. LoadAll
 * reads the traps, then the enemy files in sorted order, and finally checks that each listed biome
 * was covered. The parsers go on after a bad field, so that one run reports as much as possible;
 * the catalog may therefore be partly filled, and the error list decides whether it may be used.
 * Unknown keys are passed through CheckKeys at each level, so a new field must be added to the key
 * list as well as read.
 */
#include "hazards/hazard_loader.h"

#include <algorithm>
#include <filesystem>

#include "core/record_reader.h"

namespace hazards {
namespace {

using core::RecordReader;
using Json = RecordReader::Json;

// Upper limit for starting health as well as for damage.
constexpr std::int64_t kMostDamage = 1000;
// Also limits a shot's speed, in units per second.
constexpr double kLongestRange = 100.0;
constexpr double kLargestMultiplier = 100.0;
// The error text in ReadTiers spells this limit out as "1 to 3", so change both together.
constexpr std::size_t kMostTiers = 3;

// Writes `out` only after the name has passed its checks; otherwise the record keeps the sprite it
// had.
void ReadSprite(RecordReader& reader, const Json& object, const std::string& path,
                const HazardLoader::Options& options, std::string& out) {
    std::string name;
    reader.String(object, path, "sprite", true, name);
    if (name.empty()) {
        return;
    }
    // An empty function tests as false, which turns the existence check off and lets the parser
    // run without any sprites loaded.
    if (options.spriteExists && !options.spriteExists(name)) {
        reader.Error(RecordReader::Join(path, "sprite"), "unknown sprite '" + name + "'");
        return;
    }
    out = std::move(name);
}

// Appends one TierStats for each entry, in file order. The table may be left out, but when present
// it must not be empty: an author who wants no tiers omits the key.
void ReadTiers(RecordReader& reader, const Json& object, const std::string& path,
               std::vector<TierStats>& out) {
    const Json* tiers = reader.Array(object, path, "tieredStats", false);
    if (tiers == nullptr) {
        return;
    }
    const std::string at = RecordReader::Join(path, "tieredStats");
    if (tiers->empty() || tiers->size() > kMostTiers) {
        reader.Error(
            at, "must hold 1 to 3 entries (one per tier), got " + std::to_string(tiers->size()));
        return;
    }
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const std::string entryPath = RecordReader::Index(at, i);
        const Json& entry = (*tiers)[i];
        if (!entry.is_object()) {
            reader.Error(entryPath, "must be an object");
            // A skipped entry leaves no gap, so later entries move up by one place. The error
            // recorded for it already marks the content as unusable.
            continue;
        }
        reader.CheckKeys(
            entry, entryPath,
            {"collisionDamageMultiplier", "attackDamageMultiplier", "attackDelayMultiplier",
             "startingHealthMultiplier", "aggroRangeMultiplier", "attackRangeMultiplier",
             "attackRadiusMultiplier"});
        // Starts from the defaults of TierStats, because every multiplier is optional.
        TierStats stats;
        // Gives all multipliers the same range, 0 to 100 inclusive, so a multiplier of 0 is
        // accepted and can switch a value off.
        const auto read = [&](std::string_view key, float& field) {
            reader.Number(entry, entryPath, key, false, 0.0, kLargestMultiplier, field);
        };
        read("collisionDamageMultiplier", stats.collisionDamageMultiplier);
        read("attackDamageMultiplier", stats.attackDamageMultiplier);
        read("attackDelayMultiplier", stats.attackDelayMultiplier);
        read("startingHealthMultiplier", stats.startingHealthMultiplier);
        read("aggroRangeMultiplier", stats.aggroRangeMultiplier);
        read("attackRangeMultiplier", stats.attackRangeMultiplier);
        read("attackRadiusMultiplier", stats.attackRadiusMultiplier);
        out.push_back(stats);
    }
}

// Called for ranged enemies only, where the shot is required. `out` stays empty when there is no
// such object, but is filled even if single fields were reported as wrong.
void ReadProjectile(RecordReader& reader, const Json& object, const std::string& path,
                    const HazardLoader::Options& options, std::optional<ProjectileRecord>& out) {
    const Json* shot = reader.Object(object, path, "projectile", true);
    if (shot == nullptr) {
        return;
    }
    const std::string at = RecordReader::Join(path, "projectile");
    reader.CheckKeys(*shot, at, {"sprite", "damage", "speed", "maxTravelDistance"});
    ProjectileRecord record;
    ReadSprite(reader, *shot, at, options, record.sprite);
    reader.Int(*shot, at, "damage", true, 0, kMostDamage, record.damage);
    reader.Positive(*shot, at, "speed", true, kLongestRange, record.speed);
    reader.Positive(*shot, at, "maxTravelDistance", true, kLongestRange, record.maxTravelDistance);
    out = std::move(record);
}

}  // namespace

// Gathers the enemies in a local map and files them under the biome at the end. Text that cannot
// be parsed leaves the catalog untouched.
void HazardLoader::ParseEnemies(std::string_view text, std::string_view file,
                                const Options& options, HazardCatalog& catalog,
                                std::vector<std::string>& errors, std::string_view expectedBiome) {
    RecordReader reader(file, errors);
    const std::optional<Json> root = reader.Parse(text);
    if (!root) {
        return;
    }
    reader.CheckKeys(*root, "", {"biome", "enemies"});
    std::string biome;
    reader.String(*root, "", "biome", true, biome);
    // A mismatch is reported but does not stop the parse, and the enemies are filed under the name
    // written inside the file. For "forest.json" containing the biome "desert", they end up under
    // "desert".
    if (!biome.empty() && !expectedBiome.empty() && biome != expectedBiome) {
        reader.Error("biome", "must be '" + std::string(expectedBiome) +
                                  "' (the file's name), got '" + biome + "'");
    }
    std::map<std::string, EnemyRecord> kinds;
    if (const Json* enemies = reader.Array(*root, "", "enemies", true)) {
        for (std::size_t i = 0; i < enemies->size(); ++i) {
            const std::string at = RecordReader::Index("enemies", i);
            const Json& item = (*enemies)[i];
            if (!item.is_object()) {
                reader.Error(at, "must be an object");
                continue;
            }
            reader.CheckKeys(
                item, at,
                {"entity", "name", "sprite", "collisionDamage", "attackDamage", "aggroRange",
                 "attackRange", "attackRadius", "attackDelay", "startingHealth", "attackSeconds",
                 "strikeAt", "tieredStats", "projectile"});
            EnemyRecord record;
            reader.String(item, at, "entity", true, record.entity);
            const bool ranged = record.entity == kRangedEntity;
            // An empty entity skips the first branch, and the second cannot match it because empty
            // ids are not stored.
            if (!record.entity.empty() && record.entity != kMeleeEntity && !ranged) {
                reader.Error(
                    RecordReader::Join(at, "entity"),
                    "must be 'enemy_melee' or 'enemy_ranged', got '" + record.entity + "'");
            } else if (kinds.count(record.entity) != 0) {
                reader.Error(RecordReader::Join(at, "entity"),
                             "'" + record.entity + "' is authored twice");
            }
            // The name is read only to check its type; the record has no place for it.
            std::string displayName;
            reader.String(item, at, "name", false, displayName);
            ReadSprite(reader, item, at, options, record.sprite);
            reader.Int(item, at, "collisionDamage", true, 0, kMostDamage, record.collisionDamage);
            reader.Int(item, at, "attackDamage", true, 0, kMostDamage, record.attackDamage);
            // The lower limit is 1 here, unlike damage, so that no enemy starts without health.
            reader.Int(item, at, "startingHealth", true, 1, kMostDamage, record.startingHealth);
            reader.Positive(item, at, "aggroRange", true, kLongestRange, record.aggroRange);
            reader.Positive(item, at, "attackRange", true, kLongestRange, record.attackRange);
            reader.Positive(item, at, "attackRadius", true, kLongestRange, record.attackRadius);
            // The delay may be 0, but `attackSeconds` must be above 0 because the attack clip
            // divides by it to get its frame rate. `strikeAt` is a fraction of that clip, hence 0
            // to 1.
            reader.Number(item, at, "attackDelay", false, 0.0, 60.0, record.attackDelay);
            reader.Positive(item, at, "attackSeconds", false, 60.0, record.attackSeconds);
            reader.Number(item, at, "strikeAt", false, 0.0, 1.0, record.strikeAt);
            ReadTiers(reader, item, at, record.tieredStats);
            // A projectile is required for the ranged kind and refused for the other, so a
            // misplaced block is reported instead of being ignored.
            if (ranged) {
                ReadProjectile(reader, item, at, options, record.projectile);
            } else if (item.contains("projectile")) {
                reader.Error(RecordReader::Join(at, "projectile"), "only a ranged enemy shoots");
            }
            // emplace does not overwrite, so the first of two records for the same entity is kept.
            // The key is copied before the record is moved, since a pair builds its first member
            // first.
            if (!record.entity.empty()) {
                kinds.emplace(record.entity, std::move(record));
            }
        }
        // Runs after the whole array, so the order of the two kinds in the file does not matter.
        for (std::string_view required : {kMeleeEntity, kRangedEntity}) {
            if (kinds.count(std::string(required)) == 0) {
                reader.Error("enemies", "needs an '" + std::string(required) + "' enemy");
            }
        }
    }
    // Without a biome id there is no key to store under. A later file naming the same biome
    // replaces the whole earlier set rather than merging with it.
    if (!biome.empty()) {
        catalog.enemies[biome] = std::move(kinds);
    }
}

// Fills `traps` in place, section by section, so a fault in one section does not keep the others
// from being read. All three sections are required.
void HazardLoader::ParseTraps(std::string_view text, std::string_view file, TrapRecords& traps,
                              std::vector<std::string>& errors) {
    RecordReader reader(file, errors);
    const std::optional<Json> root = reader.Parse(text);
    if (!root) {
        return;
    }
    reader.CheckKeys(*root, "", {"spikes", "bear", "falling"});
    if (const Json* spikes = reader.Object(*root, "", "spikes", true)) {
        reader.CheckKeys(*spikes, "spikes", {"collisionDamage"});
        reader.Int(*spikes, "spikes", "collisionDamage", true, 0, kMostDamage, traps.spikesDamage);
    }
    if (const Json* bear = reader.Object(*root, "", "bear", true)) {
        reader.CheckKeys(*bear, "bear", {"attackDamage", "vanishDelay"});
        reader.Int(*bear, "bear", "attackDamage", true, 0, kMostDamage, traps.bearDamage);
        // Optional, with the 0.5 seconds of TrapRecords as its starting value.
        reader.Number(*bear, "bear", "vanishDelay", false, 0.0, 60.0, traps.bearVanishDelay);
    }
    if (const Json* falling = reader.Object(*root, "", "falling", true)) {
        reader.CheckKeys(*falling, "falling", {"shakeDelay", "shakeDuration", "shakeMagnitude"});
        reader.Number(*falling, "falling", "shakeDelay", true, 0.0, 60.0, traps.shakeDelay);
        reader.Number(*falling, "falling", "shakeDuration", true, 0.0, 60.0, traps.shakeDuration);
        // Limited to half a world unit, far below the limits of the other distances.
        reader.Number(*falling, "falling", "shakeMagnitude", true, 0.0, 0.5, traps.shakeMagnitude);
    }
}

HazardLoadResult HazardLoader::LoadAll(const std::string& directory, const Options& options) {
    namespace fs = std::filesystem;
    HazardLoadResult result;
    const fs::path root(directory);
    const fs::path trapsPath = root / "traps.json";
    // If the file cannot be read, the traps keep the numbers TrapRecords starts with and loading
    // goes on to the enemies.
    if (const auto text = RecordReader::ReadFile(trapsPath.string(), result.errors)) {
        ParseTraps(*text, trapsPath.string(), result.catalog.traps, result.errors);
    }

    std::vector<fs::path> files;
    // With an error code, a directory that cannot be opened gives an empty range instead of an
    // exception. Its absence then shows up in the biome check below.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / "enemies", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting keeps the order of the errors, and which file wins
    // for a repeated biome, the same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        if (const auto text = RecordReader::ReadFile(path.string(), result.errors)) {
            ParseEnemies(*text, path.string(), options, result.catalog, result.errors,
                         path.stem().string());
        }
    }
    // Only biomes whose file was not found are reported here. If "forest.json" exists but failed
    // to parse or names another biome, it is in `files` and has its own error already, so a second
    // one would mislead.
    for (const std::string& biome : options.biomes) {
        if (result.catalog.enemies.count(biome) == 0) {
            const fs::path expected = root / "enemies" / (biome + ".json");
            if (std::find(files.begin(), files.end(), expected) == files.end()) {
                result.errors.push_back(expected.string() + ": (file): missing: biome '" + biome +
                                        "' has no enemies");
            }
        }
    }
    return result;
}

}  // namespace hazards
