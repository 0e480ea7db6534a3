/*
 * Checks the shipped biome files and the errors the loader gives for broken ones. The shipped
 * content is read through WorldContent and tested for order, length and difficulty. For the
 * refusals, one edit is made to a copy of the jungle record, the whole set is written to a scratch
 * directory and loaded from there, and the expected file and field are looked for among the
 * errors. Settings are tested from text in memory, without files. The sprite root must be set
 * before content is loaded, because sprite names are checked while loading.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sprites.h"
#include "world/biome_loader.h"
#include "world/entity_catalog.h"
#include "world/ld.h"
#include "world/world_content.h"

namespace world {
namespace {

const std::string kBiomeDir = TILERUN_SOURCE_DIR "/assets/biomes";

// A file that cannot be opened gives an empty string and no error here; a caller that parses the
// result as JSON then fails at that point.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// WorldContent is shared by the whole process, so it is reset both before and after each test: a
// test neither finds content from an earlier one nor leaves its own behind.
class BiomeLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        WorldContent::Reset();
    }
    void TearDown() override { WorldContent::Reset(); }

    BiomeLoader::Options Options() const {
        return BiomeLoader::Options{.palette = &platform::Sprites::palette()};
    }
};

TEST_F(BiomeLoaderTest, TheShippedBiomesLoadInJourneyOrder) {
    const BiomeLoadResult& content = WorldContent::Get();
    // Each load error becomes a failure of its own before the size check can stop the test, so the
    // log names every broken field at once.
    for (const std::string& error : content.errors) {
        ADD_FAILURE() << error;
    }
    // This must be an ASSERT: the loop below indexes four biomes and would read past the end of a
    // shorter list.
    ASSERT_EQ(content.biomes.size(), 4u);
    const char* ids[] = {"jungle", "dune", "cave", "magma"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(content.biomes[i]->Id(), ids[i]);
    }
    EXPECT_EQ(content.settings.chunkSize, 8);
    EXPECT_EQ(content.biomes[0]->tiers[0].size, 120)
        << "the first biome matches the documented layout";
}

// Designer intent the content must keep: the first biome at tier 1 is the gentlest, each
// tier is longer and more dangerous, and a biome is between 1 and 3 minutes of play at one
// step per 0.6 to 0.9 seconds.
TEST_F(BiomeLoaderTest, TheShippedTiersGetHarder) {
    const BiomeLoadResult& content = WorldContent::Get();
    ASSERT_TRUE(content.ok());
    // The share of spawn weight that belongs to anything but coins and gems, from 0 to 1. Weights
    // of 30 for a coin and 10 for a trap give 10/40 = 0.25. A tier whose weights add up to zero
    // gives NaN, which fails the comparisons below and so does not pass unnoticed.
    const auto hazardShare = [](const TierConfiguration& tier) {
        float hazards = 0.0f;
        float total = 0.0f;
        for (const SpawnableEntity& entity : tier.spawnableEntities) {
            total += entity.weight;
            if (entity.entityTemplate != "coin" && entity.entityTemplate != "gem") {
                hazards += entity.weight;
            }
        }
        return hazards / total;
    };
    const float gentlest = hazardShare(content.biomes[0]->tiers[0]);
    for (const auto& biome : content.biomes) {
        for (std::size_t t = 0; t < biome->tiers.size(); ++t) {
            const TierConfiguration& tier = biome->tiers[t];
            // At least 60 seconds at 0.6 per step means 100 steps or more; at most 180 seconds at
            // 0.9 means 200 or fewer. The first tier's 120 steps give 72 to 108 seconds.
            EXPECT_GE(tier.size * 0.6f, 60.0f) << biome->Id() << " tier " << t;
            EXPECT_LE(tier.size * 0.9f, 180.0f) << biome->Id() << " tier " << t;
            // At roughly two steps a second, the biome and its safe zone last 1 to 3 minutes.
            const float minutes = static_cast<float>(tier.size + LD::safezoneSize) / 2.0f / 60.0f;
            EXPECT_GE(minutes, 1.0f) << biome->Id() << " tier " << t;
            EXPECT_LE(minutes, 3.0f) << biome->Id() << " tier " << t;
            // Equality is allowed because the loop also compares the first biome's first tier with
            // itself.
            EXPECT_GE(hazardShare(tier), gentlest) << biome->Id() << " tier " << t;
            // Within a biome, length and hazard share must both rise strictly from tier to tier;
            // the first tier has none before it to compare with.
            if (t > 0) {
                EXPECT_GT(tier.size, biome->tiers[t - 1].size) << biome->Id();
                EXPECT_GT(hazardShare(tier), hazardShare(biome->tiers[t - 1])) << biome->Id();
            }
        }
    }
}

// One way to break the jungle file and the error it must cause. The edit is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BadAsset {
    const char* name;
    // Applied to the shipped jungle record.
    void (*edit)(nlohmann::json& record);
    // Matched as a part of the message, so it may stop before the end of the wording.
    const char* expected;  // file and field in the error
};

// Indices count from zero, so tiers[1] is the second tier. Several values sit just outside their
// limit, such as size 14 where 15 is the least and group weight 101 where 100 is the most, so a
// limit that is off by one fails here. The names also become test names and must stay distinct
// once their spaces are replaced.
const BadAsset kBadAssets[] = {
    {"missing field", [](nlohmann::json& r) { r.erase("displayName"); },
     "jungle.json: displayName: missing field"},
    {"missing tier field", [](nlohmann::json& r) { r["tiers"][1].erase("spawnableEntities"); },
     "jungle.json: tiers[1].spawnableEntities: missing field"},
    {"unknown entity id",
     [](nlohmann::json& r) { r["tiers"][0]["spawnableEntities"][1]["entityTemplate"] = "dragon"; },
     "jungle.json: tiers[0].spawnableEntities[1].entityTemplate: unknown entity id 'dragon'"},
    {"entity without its template",
     [](nlohmann::json& r) { r["tiers"][1]["spawnableEntities"][0].erase("entityTemplate"); },
     "jungle.json: tiers[1].spawnableEntities[0].entityTemplate: missing field"},
    {"unknown next entity",
     [](nlohmann::json& r) {
         r["tiers"][0]["spawnableEntities"][2]["disallowedNextEntities"][0] = "x";
     },
     "jungle.json: tiers[0].spawnableEntities[2].disallowedNextEntities[0]: unknown entity id"},
    {"negative weight",
     [](nlohmann::json& r) { r["tiers"][2]["spawnableEntities"][0]["weight"] = -1; },
     "jungle.json: tiers[2].spawnableEntities[0].weight: must be between 0"},
    {"weight not a number",
     [](nlohmann::json& r) { r["tiers"][2]["spawnableEntities"][0]["weight"] = "a lot"; },
     "jungle.json: tiers[2].spawnableEntities[0].weight: must be a number"},
    {"max below min",
     [](nlohmann::json& r) {
         // Both bounds are written, so the case does not depend on the shipped values; the error
         // is expected at the maximum.
         r["tiers"][0]["spawnableEntities"][0]["minOccurrence"] = 5;
         r["tiers"][0]["spawnableEntities"][0]["maxOccurrence"] = 2;
     },
     "jungle.json: tiers[0].spawnableEntities[0].maxOccurrence: Maximum occurrence cannot be less"},
    {"biome too short for its triggers", [](nlohmann::json& r) { r["tiers"][0]["size"] = 14; },
     "jungle.json: tiers[0].size: must be a whole number from 15"},
    {"two tiers", [](nlohmann::json& r) { r["tiers"].erase(2); },
     "jungle.json: tiers: must hold 3"},
    {"group weight out of range", [](nlohmann::json& r) { r["tiers"][0]["groupWeights"][2] = 101; },
     "jungle.json: tiers[0].groupWeights[2]: must be a whole number from 0 to 100"},
    {"colour outside the palette",
     [](nlohmann::json& r) { r["tiers"][0]["camOverrideColor"] = "teal2"; },
     "jungle.json: tiers[0].camOverrideColor: 'teal2' is not a colour of the house palette"},
    {"inverted coin range",
     [](nlohmann::json& r) {
         // The braces make a JSON array of two numbers. Both are valid alone, so the order is what
         // is refused.
         r["tiers"][0]["coinAmountRange"] = {3, 1};
     },
     "jungle.json: tiers[0].coinAmountRange: needs 0 <= min <= max"},
    {"negative gem amount",
     [](nlohmann::json& r) {
         // Here the order is right and the lower end is below zero, the other half of the same
         // rule.
         r["tiers"][1]["gemAmountRange"] = {-2, 1};
     },
     "jungle.json: tiers[1].gemAmountRange: needs 0 <= min <= max"},
    {"misspelt field", [](nlohmann::json& r) { r["tiers"][0]["sise"] = 100; },
     "jungle.json: tiers[0].sise: unknown field"},
    {"missing tile sprite", [](nlohmann::json& r) { r["tileSpriteList"][0] = "tile_nowhere"; },
     "jungle.json: tileSpriteList[0]: unknown sprite 'tile_nowhere'"},
    {"id not the file name", [](nlohmann::json& r) { r["id"] = "jungel"; },
     "jungle.json: id: 'jungel' must equal the file name 'jungle'"},
    {"shard of an unknown biome",
     [](nlohmann::json& r) { r["tiers"][0]["shardObjectives"][0]["biomeId"] = "moon"; },
     "jungle.json: tiers[0].shardObjectives[0].biomeId: unknown biome 'moon'"},
};

// Takes the sprite root and the resets from the loader fixture and adds the table entry as a
// parameter.
class BadBiomeAssetTest : public BiomeLoaderTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadBiomeAssetTest, IsRefusedWithItsFileAndField) {
    const BadAsset& bad = GetParam();
    // Built from the test's own name, so cases that run side by side do not write into each
    // other's files. The name of a parameterized test contains a slash, which makes a nested
    // directory; create_directories creates both levels.
    const std::string dir = std::string(TILERUN_BINARY_DIR) + "/world_bad_biomes/" +
                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    // All four biomes and the settings file are copied, since a file left out would raise errors
    // that have nothing to do with the edit.
    for (const char* id : {"jungle", "dune", "cave", "magma", "world"}) {
        std::string text = ReadFile(kBiomeDir + "/" + id + ".json");
        // The id becomes a std::string first because == on two char pointers would compare
        // addresses.
        if (std::string(id) == "jungle") {
            nlohmann::json record = nlohmann::json::parse(text);
            bad.edit(record);
            text = record.dump(2);
        }
        // The temporary stream is closed at the end of this statement, so each file is complete on
        // disk before the load below.
        std::ofstream(dir + "/" + id + ".json") << text;
    }
    const BiomeLoadResult result = WorldContent::Load(dir);
    EXPECT_FALSE(result.ok());
    // One bad file empties the whole result, including the three biomes that were copied
    // unchanged.
    EXPECT_TRUE(result.biomes.empty()) << "broken content is not used";
    // One edit may raise more than one error, so the expected text may be in any of them and not
    // just the first.
    bool found = false;
    for (const std::string& error : result.errors) {
        found = found || error.find(bad.expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected '" << bad.expected << "' among:\n"
                       << ::testing::PrintToString(result.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBiomeAssetTest, ::testing::ValuesIn(kBadAssets),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "max below min" becomes "max_below_min".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

struct BadSettings {
    const char* text;
    const char* expected;
};

// The name given to ParseSettings is what appears at the start of each error. Where the text as a
// whole is at fault, "(document)" stands in place of the field. The inverted bounds 3 and -2 both
// lie within -4 to 4, so it is their order that is refused.
TEST(WorldSettingsTest, BadSettingsAreRefusedWithTheirField) {
    const BadSettings cases[] = {
        {R"({"biomes":["jungle"],"chunkSize":0,"elevationBounds":[-1,2]})",
         "world.json: chunkSize: must be between 1 and 256, got 0"},
        {R"({"biomes":[],"chunkSize":8,"elevationBounds":[-1,2]})",
         "world.json: biomes: must list at least one biome"},
        {R"({"biomes":["jungle","jungle"],"chunkSize":8,"elevationBounds":[-1,2]})",
         "world.json: biomes[1]: 'jungle' is listed twice"},
        {R"({"biomes":["jungle"],"chunkSize":8,"elevationBounds":[3,-2]})",
         "world.json: elevationBounds: needs -4 <= lowest <= highest <= 4"},
        {R"({"biomes":["jungle"],"chunkSize":8})", "world.json: elevationBounds: missing field"},
        {R"([1,2])", "world.json: (document): must be a JSON object"},
        {R"({"biomes":)", "world.json: (document): not valid JSON"},
    };
    for (const BadSettings& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(BiomeLoader::ParseSettings(c.text, "world.json", errors)) << c.text;
        // Stops before front() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos)
            << c.text << " gave " << errors.front();
    }
}

// Uses the loader fixture for its sprite root, without which the names could not be resolved to
// the shipped assets.
TEST_F(BiomeLoaderTest, EveryPlaceholderAndSpecialTileSpriteLoads) {
    for (const EntityCatalog::Entry& entry : EntityCatalog::Entries()) {
        EXPECT_NE(platform::Sprites::Load(entry.placeholderSprite), nullptr) << entry.id;
    }
    for (const char* sprite : {"tile_checkpoint", "tile_safezone", "tile_ethereal"}) {
        EXPECT_NE(platform::Sprites::Load(sprite), nullptr) << sprite;
    }
}

// Ids are case-sensitive: "coin" is known and "Coin" is not.
TEST(WorldSettingsTest, EntityIdsOfTheCatalogue) {
    EXPECT_TRUE(EntityCatalog::Has("coin"));
    EXPECT_TRUE(EntityCatalog::Has("trap_falling"));
    EXPECT_FALSE(EntityCatalog::Has("Coin"));
}

}  // namespace
}  // namespace world
