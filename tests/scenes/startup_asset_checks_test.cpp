// Breaks a copy of the shipped records one way at a time and checks that the start-up check
// names the file and field of each break.
#include "scenes/startup_asset_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "hazards/hazard_content.h"
#include "platform/sprites.h"
#include "world/world_content.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;

// The source tree's own records. The tests only read here; every break is made in a temporary
// copy.
const std::string kShipped = std::string(TILERUN_SOURCE_DIR) + "/assets";

// Binary mode keeps the line ends as they are. A file that cannot be opened gives an empty text,
// which Replace then reports as not holding the wanted words.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) {
    // Opening the file empties it, and the temporary stream is closed at the end of the statement,
    // so the whole text is on disk before a check reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Replaces the first `from` in the file; the test fails if the shipped text changed under it.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = Read(path);
    // Only the first match is changed, and the entry numbers in the expected messages rest on
    // that: the first "cost" of 250 belongs to items[1].
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " no longer holds " << from;
    text.replace(at, from.size(), to);
    Write(path, text);
}

class StartupAssetChecksTest : public ::testing::Test {
protected:
    static core::AssetReport Check(const std::string& root) {
        // Each check gets its own audio object, so sounds loaded by one run cannot hide a broken
        // file in the next. It is declared first because the check uses it while running.
        audio::GameAudio audio;
        return StartupAssetChecks(audio).Run(root);
    }

    void SetUp() override {
        // The process id and test name keep parallel runs out of each other's copies.
        copy_ = fs::temp_directory_path() /
                ("tilerun-assets-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The copy below does not overwrite, so files left from an earlier run would make it
        // throw.
        fs::remove_all(copy_);
        fs::copy(kShipped, copy_, fs::copy_options::recursive);
    }
    // A check reads its content from the copy, so the sprite root is pointed back at the shipped
    // records and the loaded content dropped. Later tests in this process would otherwise depend
    // on a deleted folder.
    void TearDown() override {
        fs::remove_all(copy_);
        platform::Sprites::SetRoot(kShipped);
        world::WorldContent::Reset();
        hazards::HazardContent::Reset();
    }

    fs::path copy_;
};

TEST_F(StartupAssetChecksTest, TheShippedRecordsPassWithoutWarnings) {
    const core::AssetReport report = Check(kShipped);
    // The message after the arrows is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

TEST_F(StartupAssetChecksTest, EachKindOfBrokenRecordIsNamedByFileAndField) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        const char* expected;
    } cases[] = {
        {"sound not JSON", [](const fs::path& a) { Write(a / "sounds/coin.json", "{\"wave\":"); },
         "sounds/coin.json: (file): "},
        {"music not JSON", [](const fs::path& a) { Write(a / "music/menu.json", "[1,"); },
         "music/menu.json: (file): "},
        {"sound bank not JSON", [](const fs::path& a) { Write(a / "sound_banks/game.json", "{"); },
         "sound_banks/game.json: "},
        {"sprite grid", [](const fs::path& a) { Write(a / "sprites/crate.sprite", "nonsense\n"); },
         "sprites/crate.sprite: "},
        {"biome typo",
         [](const fs::path& a) { Replace(a / "biomes/dune.json", "\"size\"", "\"sise\""); },
         "biomes/dune.json: tiers[0].sise: unknown field"},
        {"item field typo",
         [](const fs::path& a) {
             Replace(a / "items/items.json", "\"cost\": 250", "\"cots\": 250");
         },
         "items/items.json: items[1].cots: unknown field"},
        {"item id twice",
         [](const fs::path& a) {
             Replace(a / "items/items.json", "\"id\": \"bronzeblade\"", "\"id\": \"woodsword\"");
         },
         "items/items.json: items[1].id: used twice"},
        {"item sprite",
         [](const fs::path& a) {
             Replace(a / "items/items.json", "\"sprite\": \"charm_featherboots\"",
                     "\"sprite\": \"no_such\"");
         },
         "items/items.json: items[4].sprite: no sprite named 'no_such'"},
        {"character sprite",
         [](const fs::path& a) {
             Replace(a / "characters/characters.json", "\"sprite\": \"goat\"",
                     "\"sprite\": \"goatt\"");
         },
         "characters/characters.json: characters[2].sprite: no sprite named 'goatt'"},
        {"character twice",
         [](const fs::path& a) {
             Replace(a / "characters/characters.json", "\"playableClass\": \"Goat\"",
                     "\"playableClass\": \"Panther\"");
         },
         "characters/characters.json: characters[2].playableClass: a second sheet for Panther"},
        {"character no hearts",
         [](const fs::path& a) {
             Replace(a / "characters/characters.json", "\"maxHealth\": 4", "\"maxHealth\": 0");
         },
         "characters/characters.json: characters[2].maxHealth: must be at least 1"},
        {"enemy damage below zero",
         [](const fs::path& a) {
             Replace(a / "hazards/enemies/cave.json", "\"attackDamage\": 1",
                     "\"attackDamage\": -1");
         },
         "hazards/enemies/cave.json: enemies[0].attackDamage: must be between 0 and 1000, got -1"},
        {"trap record missing", [](const fs::path& a) { fs::remove(a / "hazards/traps.json"); },
         "hazards/traps.json: (file): cannot be read"},
        {"blessing stat",
         [](const fs::path& a) {
             Replace(a / "blessings/blessings.json", "\"affectedStat\": \"",
                     "\"affectedStat\": \"x");
         },
         "blessings/blessings.json: blessings[0].modifier.affectedStat: "},
        {"items missing", [](const fs::path& a) { fs::remove(a / "items/items.json"); },
         "items/items.json: (file): cannot be read"},
        {"tutorial message",
         [](const fs::path& a) {
             Replace(a / "tutorial/steps.json", "\"message\": \"TAP ATTACK",
                     "\"mesage\": \"TAP ATTACK");
         },
         "tutorial/steps.json: steps[1].message: missing field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(copy_);
        fs::copy(kShipped, copy_, fs::copy_options::recursive);
        c.breakIt(copy_);
        const core::AssetReport report = Check(copy_.string());
        ASSERT_FALSE(report.ok());
        bool found = false;
        for (const std::string& error : report.errors) {
            found = found || error.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << report.errors.front();
    }
}

TEST_F(StartupAssetChecksTest, AnUnknownStatIsAWarningNotAnError) {
    // The first match lies in the first modifier of items[1], hence the path in the expected
    // warning.
    Replace(copy_ / "items/items.json", "\"affectedStat\": \"attackDamage\"",
            "\"affectedStat\": \"attackDamagee\"");
    const core::AssetReport report = Check(copy_.string());
    EXPECT_TRUE(report.ok()) << report.errors.front();
    // The shipped records give no warnings, so a single one must come from this edit. Stopping
    // here on any other count also guards the index below.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("items[1].modifiers[0].affectedStat: unknown stat"),
              std::string::npos)
        << report.warnings[0];
}

}  // namespace
}  // namespace scenes
