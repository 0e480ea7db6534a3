/*
 * Checks how ability records are read from JSON, from single texts through a whole folder to the
 * start-up check. `Parse` is fed short texts to test defaults and refusals, and `Load` reads the
 * shipped folder. Tests that need damaged assets use the `AbilityFolderTest` fixture, which copies
 * the asset tree to a temporary folder, lets a test overwrite files there and deletes it
 * afterwards. Problems come back as strings in an error list, which the tests match by file and
 * field path.
 */
#include "abilities/ability_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "abilities/bubble_shield.h"
#include "abilities/shot_on_attack.h"
#include "audio/game_audio.h"
#include "scenes/startup_asset_checks.h"

namespace abilities {
namespace {

const std::string kShipped = std::string(TILERUN_SOURCE_DIR) + "/assets/abilities";

TEST(AbilityLoaderTest, TheShippedRecordsLoadAndCoverEveryKind) {
    std::vector<std::string> errors;
    const AbilityCatalog catalog = AbilityLoader::Load(kShipped, errors);
    // The message is evaluated only on failure, so `front` is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A set, because several records may share a kind; its size equals the number of kinds only
    // when none is missing.
    std::set<AbilityKind> kinds;
    for (const auto& [id, record] : catalog.records()) {
        kinds.insert(record->kind());
    }
    EXPECT_EQ(kinds.size(), kAllAbilityKinds.size());
}

TEST(AbilityLoaderTest, ARecordKeepsItsTunedFieldsAndDefaultsTheRest) {
    std::vector<std::string> errors;
    const auto shot = AbilityLoader::Parse(
        "shot.json",
        R"({"id": "shot", "kind": "ShotOnAttack", "procChance": 1, "spawnOffset": {"x": 0.5}})",
        errors);
    ASSERT_NE(shot, nullptr) << errors.front();
    // Casting to a reference throws if the record has another type, which fails the test instead
    // of reading wrong fields.
    const auto& typed = dynamic_cast<const ShotOnAttack&>(*shot);
    EXPECT_EQ(typed.procChance, 1.0f);
    EXPECT_EQ(typed.spawnDelay, 0.1f);
    // The text gives only x, so y keeps its default of 0 even though the object is present.
    EXPECT_EQ(typed.spawnOffset, (platform::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(typed.modifierName, "shot") << "the id names it when no name is given";
}

TEST(AbilityLoaderTest, BadValuesAreRefusedWithTheirFieldPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"id": "a", "kind": "BubbleShield", "cooldown": 0})", "a.json: cooldown: "},
        {R"({"id": "a", "kind": "BubbleShield", "cooldown": -3})", "a.json: cooldown: "},
        {R"({"id": "a", "kind": "BubbleShield", "delay": -1})", "a.json: delay: "},
        {R"({"id": "a", "kind": "CoinDropOnKill", "dropChance": 1.5})", "a.json: dropChance: "},
        {R"({"id": "a", "kind": "CoinDropOnKill", "dropAmount": -1})", "a.json: dropAmount: "},
        {R"({"id": "a", "kind": "ShotOnAttack", "procChance": -0.1})", "a.json: procChance: "},
        {R"({"id": "a", "kind": "ShotOnAttack", "spawnOffset": {"x": "far"}})",
         "a.json: spawnOffset.x: "},
        {R"({"id": "a", "kind": "MagneticAura", "magnetRadius": -1})", "a.json: magnetRadius: "},
        {R"({"id": "a", "kind": "LastStand", "healAmount": -2})", "a.json: healAmount: "},
        {R"({"id": "a", "kind": "RageOnLowHealth", "lowHealthThreshold": 120})",
         "a.json: lowHealthThreshold: "},
        {R"({"id": "a", "kind": "HealOnCrit", "healPercentage": -5})", "a.json: healPercentage: "},
        {R"({"id": "a", "kind": "Teleport"})", "a.json: kind: unknown kind 'Teleport'"},
        {R"({"kind": "LastStand"})", "a.json: id: "},
        {R"({"id": "Bad Id", "kind": "LastStand"})", "a.json: id: "},
        {R"({"id": "a", "kind": "LastStand", "cooldown": 3})", "a.json: cooldown: unknown field"},
        {R"([1, 2])", "a.json: (file): "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(AbilityLoader::Parse("a.json", c.text, errors), nullptr) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // `rfind` from position 0 is a starts-with test, so a row pins the file and field path and
        // leaves any wording after its prefix free.
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
    }
}

class AbilityFolderTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart. Clearing the folder first removes
    // leftovers of an interrupted run that had the same id.
    AbilityFolderTest()
        : root_(std::filesystem::temp_directory_path() /
                ("tilerun-abilities-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(root_);
        std::filesystem::copy(std::string(TILERUN_SOURCE_DIR) + "/assets", root_,
                              std::filesystem::copy_options::recursive);
    }
    ~AbilityFolderTest() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) {
        // Opening truncates, so a shipped file can be replaced. The temporary stream closes at the
        // end of the statement, which puts the text on disk before a loader reads it.
        std::ofstream(root_ / relative) << text;
    }
    std::vector<std::string> StartupErrors() {
        audio::GameAudio audio;
        return scenes::StartupAssetChecks(audio).Run(root_.string()).errors;
    }
    std::string file(const std::string& relative) const { return (root_ / relative).string(); }

    std::filesystem::path root_;
};

TEST_F(AbilityFolderTest, ASecondRecordWithTheSameIdIsRefused) {
    // The new file sorts after the shipped records, and the error must name it as the duplicate
    // while the first record stays in the catalog.
    Write("abilities/zz_copy.json", R"({"id": "last_stand", "kind": "LastStand"})");
    std::vector<std::string> errors;
    const AbilityCatalog catalog = AbilityLoader::Load(file("abilities"), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(file("abilities/zz_copy.json") + ": id: ", 0), 0u) << errors[0];
    EXPECT_NE(catalog.Find("last_stand"), nullptr);
}

TEST_F(AbilityFolderTest, TheStartUpCheckStopsOnABadRecordOrAnUnknownId) {
    // The untouched copy has to pass first; otherwise the errors below could not be put down to
    // the overwritten record.
    EXPECT_TRUE(StartupErrors().empty());
    Write("abilities/bubble_shield.json", R"({"id": "bubble_shield", "kind": "BubbleShield",
        "cooldown": 0})");
    std::vector<std::string> errors = StartupErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(file("abilities/bubble_shield.json") + ": cooldown: ", 0), 0u)
        << errors[0];
    // The item that names it now names an id without a record.
    const bool itemNamesIt = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.rfind(file("items/items.json") + ": items[", 0) == 0 &&
               e.find("no valid ability record with the id 'bubble_shield'") != std::string::npos;
    });
    EXPECT_TRUE(itemNamesIt);
}

}  // namespace
}  // namespace abilities
