/*
 * Checks that character records load from JSON with their limits enforced, and that a player picks
 * the right sheet for a class. The loader tests pass an error list along with the input: a good
 * file gives sheets and no errors, while a bad record gives no result and a message naming the
 * field. The lookup tests skip JSON and build sheets in memory, telling them apart by name.
 */
#include "player/character_sheet_loader.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/log.h"
#include "player/player.h"
#include "run_test_env.h"

namespace player {
namespace {

// Loads the real asset file. A failed load is recorded as a test failure and returns an empty
// list, so callers must check the size before using any element.
std::vector<std::shared_ptr<const CharacterSheet>> ShippedSheets() {
    std::vector<std::string> errors;
    auto sheets = CharacterSheetLoader::Load(
        std::string(TILERUN_SOURCE_DIR) + "/assets/characters/characters.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return sheets ? *sheets : std::vector<std::shared_ptr<const CharacterSheet>>{};
}

TEST(CharacterSheetTest, TheThreeCharactersShipWithDistinctStatsAndSprites) {
    const auto sheets = ShippedSheets();
    ASSERT_EQ(sheets.size(), 3u);
    std::set<PlayableClass> classes;
    // Sets drop duplicates, so three entries at the end mean that no two characters share all
    // eight numbers. Two may still agree on some of them.
    std::set<std::vector<float>> stats;
    for (const auto& sheet : sheets) {
        classes.insert(sheet->playableClass);
        stats.insert({sheet->maxHealth, sheet->movementSpeed, sheet->attackRate, sheet->attackRange,
                      sheet->attackDamage, sheet->critChance, sheet->critDamage,
                      sheet->evasionChance});
        EXPECT_FALSE(sheet->sprite.empty());
        // Below 2 the jump durations stay positive without the safety floor.
        EXPECT_LT(sheet->movementSpeed, 2.0f);
        EXPECT_GT(sheet->attackRate, 0.0f);
    }
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(stats.size(), 3u);
}

TEST(CharacterSheetTest, BadRecordsAreReported) {
    const struct {
        const char* json;
        // Text to look for anywhere in the first error, so an entry may give just the field's
        // path, as the unknown class 'Owl' does.
        const char* expected;
    } cases[] = {
        {"{}", "characters: must be a list"},
        {R"({"characters":[{"playableClass":"Goat"}]})", "characters[0].name: missing"},
        {R"({"characters":[{"name":"X","playableClass":"Owl"}]})", "characters[0].playableClass"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","attackRate":"fast"}]})",
         "characters[0].attackRate: must be a number"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","critDamage":1e300}]})",
         "characters[0].critDamage: must be a number"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","maxHeath":4}]})",
         "characters[0].maxHeath: unknown field"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","maxHealth":0}]})",
         "characters[0].maxHealth: must be at least 1"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","attackRate":0}]})",
         "characters[0].attackRate: must be above 0"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","movementSpeed":-1}]})",
         "characters[0].movementSpeed: must be above 0"},
        {R"({"characters":[{"name":"X","playableClass":"Goat","evasionChance":150}]})",
         "characters[0].evasionChance: must be a percentage"},
    };
    // Only the first error is compared, so each record carries a single mistake. A second one
    // could be reported earlier and hide the one being tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        // The number 1e300 is valid JSON and fits a double but not a float, and must be rejected
        // instead of becoming infinity. The misspelt 'maxHeath' must be reported too, or the sheet
        // would quietly keep its default health.
        EXPECT_FALSE(CharacterSheetLoader::Parse(c.json, "c.json", errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
}

TEST(CharacterSheetTest, AbsentNumbersKeepTheDefaults) {
    std::vector<std::string> errors;
    // Gives only the name and class; all the numbers are left out.
    auto sheets = CharacterSheetLoader::Parse(
        R"({"characters":[{"name":"Plain","playableClass":"Panther"}]})", "c.json", errors);
    ASSERT_TRUE(sheets);
    // The reference points into a sheet held by the list, so the list has to stay alive while it
    // is used.
    const CharacterSheet& sheet = *sheets->front();
    EXPECT_FLOAT_EQ(sheet.maxHealth, 3);
    EXPECT_FLOAT_EQ(sheet.attackRate, 2);
    EXPECT_FLOAT_EQ(sheet.critDamage, 50);
    EXPECT_FLOAT_EQ(sheet.evasionChance, 5);
}

class SheetChoiceTest : public ::testing::Test {
protected:
    // Sets only the class and name. The other fields keep their defaults, and the name shows which
    // sheet a lookup returned.
    std::shared_ptr<CharacterSheet> Sheet(PlayableClass c, std::string name) {
        auto sheet = std::make_shared<CharacterSheet>();
        sheet->playableClass = c;
        sheet->name = std::move(name);
        return sheet;
    }
    testing::RunEnv env;
};

TEST_F(SheetChoiceTest, AClassWithoutASheetGetsTheDefaultAndOneWarning) {
    auto& player = platform::GameObject::Create("Player").AddComponent<Player>();
    // Shares its class with the listed sheet 's' but not its name, so the lookup below proves that
    // the fallback is this sheet and not the first one in the list.
    player.defaultCharacterSheet = Sheet(PlayableClass::Squirrel, "default");
    player.characterSheets = {Sheet(PlayableClass::Squirrel, "s"),
                              Sheet(PlayableClass::Panther, "p1"),
                              Sheet(PlayableClass::Panther, "p2")};
    // Starts capturing after the setup, so the single entry expected below has to come from the
    // lookup.
    platform::LogCapture log;
    EXPECT_EQ(player.GetCharacterSheet(PlayableClass::Goat)->name, "default");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "No CharacterSheet found for PlayableClass: Goat, returning the default!");
    // Two sheets have this class, and the earlier one in the list wins.
    EXPECT_EQ(player.GetCharacterSheet(PlayableClass::Panther)->name, "p1");
}

}  // namespace
}  // namespace player
