/*
 * Turns the biome folder's JSON into checked Biome and WorldSettings values. LoadAll reads
 * world.json first, then passes each listed biome to ParseBiome, which hands colours, sprites,
 * tiers and entities to the Read helpers. A value that fails is reported through the shared
 * RecordReader and reading goes on, so one pass gathers many errors. Only at the end does the
 * error count decide whether a parse returns a value, and a single error anywhere leaves LoadAll
 * with no biomes.
 */
#include "world/biome_loader.h"

#include <set>

#include "core/record_reader.h"
#include "world/entity_catalog.h"

namespace world {
namespace {

using core::RecordReader;
using Json = RecordReader::Json;
// Where a biome or settings file fails as a whole, its errors say "(document)".
constexpr std::string_view kWholeFile = "(document)";

// Writes `out` only after the name was found in the palette; on every other path the caller's
// default colour stays in place, which is what an omitted optional colour relies on.
void ReadColour(RecordReader& reader, const Json& object, const std::string& path,
                std::string_view key, bool required, const BiomeLoader::Options& options,
                platform::Color& out) {
    std::string name;
    if (!reader.String(object, path, key, required, name)) {
        return;
    }
    // Tested only once a name has been read, so an optional colour that is left out needs no
    // palette, while a named one without a palette is an error.
    if (options.palette == nullptr) {
        reader.Error(RecordReader::Join(path, key), "no palette to look colours up in");
        return;
    }
    const auto colour = options.palette->FindByName(name);
    if (!colour) {
        reader.Error(RecordReader::Join(path, key),
                     "'" + name + "' is not a colour of the house palette");
        return;
    }
    out = colour->ToColor();
}

// Sprite fields read here are optional. An empty name skips the lookup because it means no sprite,
// and an unset `spriteExists` skips it because calling an empty std::function would throw.
void ReadSprite(RecordReader& reader, const Json& object, const std::string& path,
                std::string_view key, const BiomeLoader::Options& options, std::string& out) {
    std::string name;
    if (!reader.Text(object, path, key, false, name)) {
        return;
    }
    if (!name.empty() && options.spriteExists && !options.spriteExists(name)) {
        reader.Error(RecordReader::Join(path, key), "unknown sprite '" + name + "'");
        return;
    }
    out = std::move(name);
}

void ReadRange(RecordReader& reader, const Json& object, const std::string& path,
               std::string_view key, IntRange& out) {
    const Json* value = reader.Array(object, path, key, true);
    if (value == nullptr) {
        return;
    }
    const std::string at = RecordReader::Join(path, key);
    // The size test comes first so that elements 0 and 1 are known to exist before their types are
    // looked at.
    if (value->size() != 2 || !(*value)[0].is_number_integer() ||
        !(*value)[1].is_number_integer()) {
        reader.Error(at, "must be [min, max] with two whole numbers");
        return;
    }
    // Both ends are taken as 64-bit values so that the limits are applied before narrowing:
    // 3000000000 is refused here instead of wrapping in the cast. [5, 5] passes as a range of one
    // value, while [5, 3] fails because high < low.
    const auto low = (*value)[0].get<std::int64_t>();
    const auto high = (*value)[1].get<std::int64_t>();
    if (low < 0 || high < low || high > 1000000) {
        reader.Error(at, "needs 0 <= min <= max <= 1000000");
        return;
    }
    out = IntRange{static_cast<std::int32_t>(low), static_cast<std::int32_t>(high)};
}

// Calls `options.entityExists` without testing it; ParseBiome has put the catalogue lookup there
// if the caller gave none. A bad item is reported under its own index and skipped, so the
// remaining items are still checked.
void ReadEntityList(RecordReader& reader, const Json& object, const std::string& path,
                    std::string_view key, const BiomeLoader::Options& options,
                    std::vector<std::string>& out) {
    const Json* list = reader.Array(object, path, key, false);
    if (list == nullptr) {
        return;
    }
    const std::string at = RecordReader::Join(path, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // The type test must stay on the left: it keeps the string conversion from running on a
        // number or object, which would throw. The message below makes the same test for the same
        // reason.
        if (!item.is_string() || !options.entityExists(item.get<std::string>())) {
            reader.Error(RecordReader::Index(at, i),
                         item.is_string() ? "unknown entity id '" + item.get<std::string>() + "'"
                                          : "must be an entity id");
            continue;
        }
        out.push_back(item.get<std::string>());
    }
}

void ReadEntity(RecordReader& reader, const Json& object, const std::string& path,
                const BiomeLoader::Options& options, SpawnableEntity& entity) {
    if (!object.is_object()) {
        reader.Error(path, "must be an object");
        return;
    }
    reader.CheckKeys(object, path,
                     {"entityTemplate", "weight", "recoveryStep", "cutoffPercentage",
                      "minOccurrence", "maxOccurrence", "minSpawnStep", "maxSpawnStep",
                      "allowedNextEntities", "disallowedNextEntities"});
    // The lookup runs only if String accepted the value, so a template that was turned down is not
    // reported a second time as an unknown id.
    if (reader.String(object, path, "entityTemplate", true, entity.entityTemplate) &&
        !options.entityExists(entity.entityTemplate)) {
        reader.Error(RecordReader::Join(path, "entityTemplate"),
                     "unknown entity id '" + entity.entityTemplate + "'");
    }
    constexpr std::int64_t kBig = 1000000;
    reader.Number(object, path, "weight", true, 0.0, 1e6, entity.weight);
    reader.Int(object, path, "recoveryStep", false, 1, kBig, entity.recoveryStep);
    reader.Number(object, path, "cutoffPercentage", false, 0.0, 1.0, entity.cutoffPercentage);
    reader.Int(object, path, "minOccurrence", false, 0, kBig, entity.minOccurrence);
    reader.Int(object, path, "maxOccurrence", false, 0, kBig, entity.maxOccurrence);
    // Zero is exempt from the ordering rule: a minimum of 3 with a maximum of 0 passes, while 3
    // with 2 is refused. Both fields must have been read before this comparison.
    if (entity.maxOccurrence != 0 && entity.maxOccurrence < entity.minOccurrence) {
        reader.Error(RecordReader::Join(path, "maxOccurrence"),
                     "Maximum occurrence cannot be less than minimum occurrence unless it's zero.");
    }
    reader.Int(object, path, "minSpawnStep", false, 0, kBig, entity.minSpawnStep);
    reader.Int(object, path, "maxSpawnStep", false, 0, kBig, entity.maxSpawnStep);
    // The same exemption applies to steps: 40 with 0 passes, 40 with 39 does not.
    if (entity.maxSpawnStep != 0 && entity.maxSpawnStep < entity.minSpawnStep) {
        reader.Error(RecordReader::Join(path, "maxSpawnStep"),
                     "must be 0 or at least minSpawnStep");
    }
    ReadEntityList(reader, object, path, "allowedNextEntities", options,
                   entity.allowedNextEntities);
    ReadEntityList(reader, object, path, "disallowedNextEntities", options,
                   entity.disallowedNextEntities);
}

// Fills the biome's own tier slot in place. After an error the slot may be half filled, which does
// no harm because ParseBiome then discards the whole biome.
void ReadTier(RecordReader& reader, const Json& object, const std::string& path,
              const BiomeLoader::Options& options, TierConfiguration& tier) {
    if (!object.is_object()) {
        reader.Error(path, "must be an object");
        return;
    }
    reader.CheckKeys(object, path,
                     {"size", "camOverrideColor", "backgroundOverrideColor",
                      "tierDependentLayerColor", "coinAmountRange", "gemAmountRange",
                      "shardObjectives", "groupWeights", "spawnableEntities"});
    if (const auto size = reader.Field(object, path, "size", true)) {
        // The integer test guards the two conversions after it, and the bounds are compared in 64
        // bits before the cast below. Sizes 15 and 100000 are both accepted; 14 is refused because
        // the scenery trigger would fall on step 14 - 14 = 0, not after it.
        if (!size->is_number_integer() ||
            size->get<std::int64_t>() < BiomeLoader::kMinimumBiomeSize ||
            size->get<std::int64_t>() > 100000) {
            reader.Error(RecordReader::Join(path, "size"),
                         "must be a whole number from " +
                             std::to_string(BiomeLoader::kMinimumBiomeSize) +
                             " to 100000, so that the safe-zone and biome triggers lie ahead of "
                             "the player and apart");
        } else {
            tier.size = static_cast<std::int32_t>(size->get<std::int64_t>());
        }
    }
    // The camera colour is the only one of the three a tier must give; the other two keep the
    // defaults of TierConfiguration when left out.
    ReadColour(reader, object, path, "camOverrideColor", true, options, tier.camOverrideColor);
    ReadColour(reader, object, path, "backgroundOverrideColor", false, options,
               tier.backgroundOverrideColor);
    ReadColour(reader, object, path, "tierDependentLayerColor", false, options,
               tier.tierDependentLayerColor);
    ReadRange(reader, object, path, "coinAmountRange", tier.coinAmountRange);
    ReadRange(reader, object, path, "gemAmountRange", tier.gemAmountRange);

    if (const Json* objectives = reader.Array(object, path, "shardObjectives", false)) {
        for (std::size_t i = 0; i < objectives->size(); ++i) {
            const std::string at =
                RecordReader::Index(RecordReader::Join(path, "shardObjectives"), i);
            const Json& item = (*objectives)[i];
            if (!item.is_object()) {
                reader.Error(at, "must be an object");
                continue;
            }
            reader.CheckKeys(item, at, {"biomeId", "requiredShards"});
            ShardObjective objective;
            // Only the field itself is read here. Whether the id names a listed biome cannot be
            // told from a single record, so LoadAll checks that once it has the full list.
            reader.String(item, at, "biomeId", true, objective.biomeId);
            reader.Int(item, at, "requiredShards", true, 0, 1000, objective.requiredShards);
            tier.shardObjectives.push_back(std::move(objective));
        }
    }

    if (const Json* weights = reader.Array(object, path, "groupWeights", true)) {
        const std::string at = RecordReader::Join(path, "groupWeights");
        // The exact count keeps the loop within both arrays. The position gives the group size:
        // index 0 is for groups of 2, index 1 for 3 and index 2 for 4.
        if (weights->size() != 3) {
            reader.Error(at, "must hold 3 weights (group sizes 2, 3 and 4)");
        } else {
            for (std::size_t i = 0; i < 3; ++i) {
                const Json& w = (*weights)[i];
                if (!w.is_number_integer() || w.get<std::int64_t>() < 0 ||
                    w.get<std::int64_t>() > 100) {
                    reader.Error(RecordReader::Index(at, i),
                                 "must be a whole number from 0 to 100");
                    continue;
                }
                tier.groupWeights[i] = static_cast<std::int32_t>(w.get<std::int64_t>());
            }
        }
    }

    if (const Json* entities = reader.Array(object, path, "spawnableEntities", true)) {
        for (std::size_t i = 0; i < entities->size(); ++i) {
            // A fresh entity for each item, so that no value carries over from the item before it.
            SpawnableEntity entity;
            ReadEntity(reader, (*entities)[i],
                       RecordReader::Index(RecordReader::Join(path, "spawnableEntities"), i),
                       options, entity);
            tier.spawnableEntities.push_back(std::move(entity));
        }
    }
}

}  // namespace

// Yields a biome only if the record produced no error at all; the messages are added to the
// caller's list. An empty `expectedId` turns off the comparison with the file name.
std::optional<Biome> BiomeLoader::ParseBiome(std::string_view text, std::string_view file,
                                             const Options& givenOptions,
                                             std::vector<std::string>& errors,
                                             std::string_view expectedId) {
    // A copy, because the caller's options are const and the default lookup has to be filled in.
    // From here on `entityExists` can be called, which ReadEntity and ReadEntityList depend on.
    Options options = givenOptions;
    if (!options.entityExists) {
        options.entityExists = [](std::string_view id) { return EntityCatalog::Has(id); };
    }
    RecordReader reader(file, errors, kWholeFile);
    const auto document = reader.Parse(text);
    if (!document) {
        return std::nullopt;
    }
    const Json& json = *document;
    reader.CheckKeys(
        json, "",
        {"id", "displayName", "themeHighlightColor", "musicClip", "iconSprite", "fragmentSprite",
         "entranceSprite", "exitSprite", "tileSpriteList", "tiers", "loreEntry"});
    Biome biome;
    if (std::string id; reader.String(json, "", "id", true, id)) {
        if (!expectedId.empty() && id != expectedId) {
            reader.Error("id",
                         "'" + id + "' must equal the file name '" + std::string(expectedId) + "'");
        }
        biome.SetId(id);
    }
    // Has to follow SetId, since without an expected id the asset name is taken from the record's
    // own id.
    biome.assetName = expectedId.empty() ? biome.Id() : std::string(expectedId);
    reader.String(json, "", "displayName", true, biome.displayName);
    ReadColour(reader, json, "", "themeHighlightColor", false, options, biome.themeHighlightColor);
    reader.Text(json, "", "musicClip", false, biome.musicClip);
    ReadSprite(reader, json, "", "iconSprite", options, biome.iconSprite);
    ReadSprite(reader, json, "", "fragmentSprite", options, biome.fragmentSprite);
    ReadSprite(reader, json, "", "entranceSprite", options, biome.entranceSprite);
    ReadSprite(reader, json, "", "exitSprite", options, biome.exitSprite);
    reader.Text(json, "", "loreEntry", false, biome.loreEntry);

    if (const Json* sprites = reader.Array(json, "", "tileSpriteList", true)) {
        if (sprites->empty()) {
            reader.Error("tileSpriteList", "must name at least one sprite");
        }
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            const Json& item = (*sprites)[i];
            const std::string at = RecordReader::Index("tileSpriteList", i);
            // Unlike the single sprite fields, a tile entry may not be empty, as each entry is a
            // look that a tile can draw at random.
            if (!item.is_string() || item.get<std::string>().empty()) {
                reader.Error(at, "must be a sprite name");
            } else if (options.spriteExists && !options.spriteExists(item.get<std::string>())) {
                reader.Error(at, "unknown sprite '" + item.get<std::string>() + "'");
            } else {
                biome.tileSpriteList.push_back(item.get<std::string>());
            }
        }
    }

    if (const Json* tiers = reader.Array(json, "", "tiers", true)) {
        // `biome.tiers` is a fixed array, so the count must match before it is indexed. With a
        // wrong count no tier is read, and only the count is reported.
        if (tiers->size() != static_cast<std::size_t>(kTierCount)) {
            reader.Error("tiers", "must hold " + std::to_string(kTierCount) +
                                      " tier configurations, got " + std::to_string(tiers->size()));
        } else {
            for (std::size_t i = 0; i < tiers->size(); ++i) {
                ReadTier(reader, (*tiers)[i], RecordReader::Index("tiers", i), options,
                         biome.tiers[i]);
            }
        }
    }
    // Tested last so that one run reports the problems of every section; returning earlier would
    // hide the later ones.
    if (reader.errorCount() > 0) {
        return std::nullopt;
    }
    return biome;
}

// Keeps the biome ids in file order, because that order is the journey order. As in ParseBiome,
// any error means no settings are returned.
std::optional<WorldSettings> BiomeLoader::ParseSettings(std::string_view text,
                                                        std::string_view file,
                                                        std::vector<std::string>& errors) {
    RecordReader reader(file, errors, kWholeFile);
    const auto document = reader.Parse(text);
    if (!document) {
        return std::nullopt;
    }
    const Json& json = *document;
    reader.CheckKeys(json, "", {"biomes", "chunkSize", "elevationBounds"});
    WorldSettings settings;
    if (const Json* biomes = reader.Array(json, "", "biomes", true)) {
        if (biomes->empty()) {
            reader.Error("biomes", "must list at least one biome");
        }
        // insert() reports false in `second` for an id already present, so [a, b, a] gives an
        // error at index 2 and the first a is kept.
        std::set<std::string> seen;
        for (std::size_t i = 0; i < biomes->size(); ++i) {
            const Json& item = (*biomes)[i];
            const std::string at = RecordReader::Index("biomes", i);
            if (!item.is_string() || item.get<std::string>().empty()) {
                reader.Error(at, "must be a biome id");
            } else if (!seen.insert(item.get<std::string>()).second) {
                reader.Error(at, "'" + item.get<std::string>() + "' is listed twice");
            } else {
                settings.biomes.push_back(item.get<std::string>());
            }
        }
    }
    reader.Int(json, "", "chunkSize", true, 1, 256, settings.chunkSize);
    if (const Json* bounds = reader.Array(json, "", "elevationBounds", true)) {
        if (bounds->size() != 2 || !(*bounds)[0].is_number() || !(*bounds)[1].is_number()) {
            reader.Error("elevationBounds", "must be [lowest, highest]");
        } else {
            const double low = (*bounds)[0].get<double>();
            const double high = (*bounds)[1].get<double>();
            // Compared as doubles before narrowing to float, and written as the negation of the
            // accepted case. [-1, 2] and [0, 0] pass; [2, -1] fails on the order and [-5, 0] on
            // the lower limit.
            if (!(low >= -4.0 && high <= 4.0 && low <= high)) {
                reader.Error("elevationBounds", "needs -4 <= lowest <= highest <= 4");
            } else {
                settings.elevationBounds = {static_cast<float>(low), static_cast<float>(high)};
            }
        }
    }
    if (reader.errorCount() > 0) {
        return std::nullopt;
    }
    return settings;
}

// Without usable settings there is no list of biomes, so a failure there ends the load. A biome
// that fails is only left out, so the others are still read and their errors collected in the same
// result.
BiomeLoadResult BiomeLoader::LoadAll(const std::string& directory, const Options& options) {
    BiomeLoadResult result;
    const std::string settingsPath = directory + "/world.json";
    const auto settingsText = RecordReader::ReadFile(settingsPath, result.errors);
    if (!settingsText) {
        return result;
    }
    const auto settings = ParseSettings(*settingsText, settingsPath, result.errors);
    if (!settings) {
        return result;
    }
    result.settings = *settings;
    for (const std::string& id : settings->biomes) {
        const std::string path = directory + "/" + id + ".json";
        const auto text = RecordReader::ReadFile(path, result.errors);
        if (!text) {
            continue;
        }
        // Passing the listed id as the expected one ties file name, record id and list entry
        // together, which lets the objective check below compare against the list alone.
        if (auto biome = ParseBiome(*text, path, options, result.errors, id)) {
            result.biomes.push_back(std::make_shared<Biome>(std::move(*biome)));
        }
    }
    // Built from the listed ids, not the loaded biomes, so an objective naming a listed biome that
    // failed to load is not also called unknown. The check waits until here because an objective
    // may name a biome later in the list.
    const std::set<std::string> known(settings->biomes.begin(), settings->biomes.end());
    for (const auto& biome : result.biomes) {
        for (std::size_t t = 0; t < biome->tiers.size(); ++t) {
            const auto& objectives = biome->tiers[t].shardObjectives;
            for (std::size_t i = 0; i < objectives.size(); ++i) {
                if (!known.contains(objectives[i].biomeId)) {
                    // The asset name equals the listed id here, so this rebuilds the path the
                    // biome was read from. The index also matches the file, because a record with
                    // a skipped objective has an error and never reaches this loop.
                    result.errors.push_back(directory + "/" + biome->assetName + ".json: tiers[" +
                                            std::to_string(t) + "].shardObjectives[" +
                                            std::to_string(i) + "].biomeId: unknown biome '" +
                                            objectives[i].biomeId + "'");
                }
            }
        }
    }
    // One error empties the whole list, so a caller cannot start a run on part of the content. The
    // settings stay filled in, so `ok()` is what tells success from failure.
    if (!result.errors.empty()) {
        result.biomes.clear();
    }
    return result;
}

}  // namespace world
