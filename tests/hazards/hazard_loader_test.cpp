/*
 * Checks enemy and trap records from both sides: the shipped assets must load without an error,
 * and a record with something wrong must be refused with a message that names the file and the
 * field. Each bad enemy case parses the shipped dune file, spoils one thing in memory and hands
 * the text back to the parser, so the file on disk is not touched. Trap errors are provoked with
 * JSON written in the test, and the missing-biome error with a small folder put together under the
 * build directory.
 */
#include "hazards/hazard_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "hazards/hazard_content.h"
#include "platform/sprites.h"

namespace hazards {
namespace {

const std::string kAssets = std::string(TILERUN_SOURCE_DIR) + "/assets";

// Copies the whole stream into a string. A file that can't be opened gives an empty string, which
// the JSON parse in the caller then throws on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HazardLoaderTest : public ::testing::Test {
protected:
    // The root has to be set before a test looks up a sprite: the bad-record test decides whether
    // a sprite exists by loading it by name.
    void SetUp() override { platform::Sprites::SetRoot(kAssets); }
};

TEST_F(HazardLoaderTest, TheShippedRecordsLoadCleanWithBothEnemiesInEveryBiome) {
    const HazardLoadResult result = HazardContent::Load(kAssets);
    // Reports each error without stopping, so one run lists everything wrong with the shipped
    // records.
    for (const std::string& error : result.errors) {
        ADD_FAILURE() << error;
    }
    for (const char* biome : {"jungle", "dune", "cave", "magma"}) {
        const EnemyRecord* melee = result.catalog.FindEnemy(biome, "enemy_melee");
        const EnemyRecord* ranged = result.catalog.FindEnemy(biome, "enemy_ranged");
        // Fatal, unlike most checks here, because both pointers are dereferenced below.
        ASSERT_NE(melee, nullptr) << biome;
        ASSERT_NE(ranged, nullptr) << biome;
        EXPECT_TRUE(ranged->projectile.has_value());
        ASSERT_EQ(melee->tieredStats.size(), 3u) << biome;
        // Each tier is harder: never fewer hit points than the one before.
        for (std::size_t tier = 1; tier < 3; ++tier) {
            EXPECT_GE(melee->tieredStats[tier].startingHealthMultiplier,
                      melee->tieredStats[tier - 1].startingHealthMultiplier);
            EXPECT_GE(ranged->tieredStats[tier].startingHealthMultiplier,
                      ranged->tieredStats[tier - 1].startingHealthMultiplier);
        }
    }
    // Each biome looks different.
    EXPECT_NE(result.catalog.FindEnemy("jungle", "enemy_melee")->sprite,
              result.catalog.FindEnemy("dune", "enemy_melee")->sprite);
}

// One way to spoil the dune record and the message it must cause.
struct BadRecord {
    const char* name;
    // Changes the parsed record in place, before it is turned back into text.
    std::function<void(nlohmann::json&)> edit;
    // Compared with the start of a message, so a case may leave out the end, such as the upper
    // limit or the value got.
    const char* error;
};

// The edits count on the shape of the shipped dune.json: enemies[1] is the ranged enemy with the
// projectile, and each tier table they touch has three entries. Reordering that file breaks cases
// here even if its records stay valid.
const BadRecord kBadEnemies[] = {
    {"negative attack damage", [](nlohmann::json& r) { r["enemies"][0]["attackDamage"] = -1; },
     "dune.json: enemies[0].attackDamage: must be between 0 and 1000, got -1"},
    {"no hit points", [](nlohmann::json& r) { r["enemies"][0]["startingHealth"] = 0; },
     "dune.json: enemies[0].startingHealth: must be between 1"},
    {"zero attack range", [](nlohmann::json& r) { r["enemies"][1]["attackRange"] = 0; },
     "dune.json: enemies[1].attackRange: must be above 0"},
    {"negative aggro range", [](nlohmann::json& r) { r["enemies"][0]["aggroRange"] = -2.5; },
     "dune.json: enemies[0].aggroRange: must be above 0"},
    {"empty tier table",
     [](nlohmann::json& r) { r["enemies"][0]["tieredStats"] = nlohmann::json::array(); },
     "dune.json: enemies[0].tieredStats: must hold 1 to 3 entries"},
    {"four tiers",
     [](nlohmann::json& r) {
         // Repeats an entry that is valid in itself, so that only the count is wrong: 3 + 1 = 4,
         // the number the message ends with.
         r["enemies"][0]["tieredStats"].push_back(r["enemies"][0]["tieredStats"][0]);
     },
     "dune.json: enemies[0].tieredStats: must hold 1 to 3 entries (one per tier), got 4"},
    {"negative multiplier",
     [](nlohmann::json& r) { r["enemies"][1]["tieredStats"][2]["attackDamageMultiplier"] = -1; },
     "dune.json: enemies[1].tieredStats[2].attackDamageMultiplier: must be between 0 and 100"},
    {"negative shot damage",
     [](nlohmann::json& r) { r["enemies"][1]["projectile"]["damage"] = -3; },
     "dune.json: enemies[1].projectile.damage: must be between 0"},
    {"shot without speed", [](nlohmann::json& r) { r["enemies"][1]["projectile"].erase("speed"); },
     "dune.json: enemies[1].projectile.speed: missing field"},
    {"ranged without a shot", [](nlohmann::json& r) { r["enemies"][1].erase("projectile"); },
     "dune.json: enemies[1].projectile: missing field"},
    {"no ranged enemy", [](nlohmann::json& r) { r["enemies"].erase(1); },
     "dune.json: enemies: needs an 'enemy_ranged' enemy"},
    {"unknown entity", [](nlohmann::json& r) { r["enemies"][0]["entity"] = "enemy_dragon"; },
     "dune.json: enemies[0].entity: must be 'enemy_melee' or 'enemy_ranged'"},
    {"misspelt field", [](nlohmann::json& r) { r["enemies"][0]["atackDamage"] = 1; },
     "dune.json: enemies[0].atackDamage: unknown field"},
    {"missing sprite", [](nlohmann::json& r) { r["enemies"][0]["sprite"] = "enemy_nowhere"; },
     "dune.json: enemies[0].sprite: unknown sprite 'enemy_nowhere'"},
    {"strike after the animation", [](nlohmann::json& r) { r["enemies"][0]["strikeAt"] = 1.5; },
     "dune.json: enemies[0].strikeAt: must be between 0 and 1"},
    {"biome not the file name", [](nlohmann::json& r) { r["biome"] = "desert"; },
     "dune.json: biome: must be 'dune' (the file's name), got 'desert'"},
};

// Takes the sprite root from the loader fixture and adds one BadRecord as the parameter.
class BadEnemyRecordTest : public HazardLoaderTest,
                           public ::testing::WithParamInterface<BadRecord> {};

// Refused with "<file>: <field path>: <reason>"; every other record stays fine.
TEST_P(BadEnemyRecordTest, IsRefusedWithItsFileAndField) {
    const std::string source = kAssets + "/hazards/enemies/dune.json";
    // Read and parsed again for each case, so one case's edit can't reach the next.
    nlohmann::json record = nlohmann::json::parse(ReadFile(source));
    GetParam().edit(record);
    HazardCatalog catalog;
    std::vector<std::string> errors;
    HazardLoader::Options options{
        .spriteExists =
            [](std::string_view name) { return platform::Sprites::Load(name) != nullptr; },
    };
    // Nothing is read from disk in this call; the "dune.json" passed here is the file name that
    // the expected messages start with.
    HazardLoader::ParseEnemies(record.dump(), "dune.json", options, catalog, errors, "dune");
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const std::string& error : errors) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test. It is enough that one message matches, since a single edit may cause
        // several.
        found = found || error.rfind(GetParam().error, 0) == 0;
    }
    EXPECT_TRUE(found) << "expected \"" << GetParam().error << "\", got \"" << errors.front()
                       << "\"";
}

// The generated test names may hold only letters, digits and underscores, so other characters are
// replaced: "no hit points" becomes "no_hit_points". Two names that differ only in such characters
// would clash.
INSTANTIATE_TEST_SUITE_P(Records, BadEnemyRecordTest, ::testing::ValuesIn(kBadEnemies),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char can hold, hence the cast.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Spoils one field in each of the three traps: a negative number, a fraction where a whole number
// is needed, and a negative delay. All three must be reported from one call and in this order; the
// other two shake values are valid and add no error.
TEST_F(HazardLoaderTest, BadTrapNumbersAreAllListed) {
    std::vector<std::string> errors;
    TrapRecords traps;
    HazardLoader::ParseTraps(
        R"({"spikes": {"collisionDamage": -1}, "bear": {"attackDamage": 1.5},
            "falling": {"shakeDelay": -1, "shakeDuration": 1, "shakeMagnitude": 0.05}})",
        "traps.json", traps, errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "traps.json: spikes.collisionDamage: must be between 0 and 1000, got -1");
    EXPECT_EQ(errors[1], "traps.json: bear.attackDamage: must be a whole number");
    EXPECT_EQ(errors[2], "traps.json: falling.shakeDelay: must be between 0 and 60, got -1");
}

TEST_F(HazardLoaderTest, AFolderWithoutABiomesEnemiesSaysWhich) {
    const std::string dir = std::string(TILERUN_BINARY_DIR) + "/hazards_missing_biome";
    // Clears what an earlier run left behind, as copy_file fails when its target already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/enemies");
    // The traps and the cave enemies are supplied so that magma's file is the one thing missing,
    // and exactly one error is expected.
    std::filesystem::copy_file(kAssets + "/hazards/traps.json", dir + "/traps.json");
    std::filesystem::copy_file(kAssets + "/hazards/enemies/cave.json", dir + "/enemies/cave.json");
    const HazardLoadResult result = HazardLoader::LoadAll(dir, {.biomes = {"cave", "magma"}});
    ASSERT_EQ(result.errors.size(), 1u);
    // LoadAll reports the path it tried, folder included, where the parser tests above see just
    // the short name they passed in.
    EXPECT_EQ(result.errors[0],
              dir + "/enemies/magma.json: (file): missing: biome 'magma' has no enemies");
}

}  // namespace
}  // namespace hazards
