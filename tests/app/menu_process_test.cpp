// The menu as players reach it: the real executable, a save on disk, taps by element name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

using game_process::Launch;
using game_process::Ran;
using game_process::ReadJson;

class MenuProcessTest : public game_process::SaveFolderTest {
protected:
    MenuProcessTest() : SaveFolderTest("menu") {}

    // A played record: the menu seen, `shards` of each biome named, at `biome` and `tier`.
    void WriteSave(const std::string& biome, int tier, const nlohmann::json& shards) {
        // Two frames of the menu make the game write a save of its own, so the edits below start
        // from a record with the real layout.
        ASSERT_EQ(Launch("--frames 2 --start-scene Menu --data-dir " + Data()).exitCode, 0);
        nlohmann::json save = ReadJson(SaveFile());
        save["currentBiome"] = biome;
        save["currentTier"] = tier;
        save["menuShown"] = true;
        // Past the onboarding, so the journey is open.
        save["completedPhases"] = nlohmann::json::array({"phase-purchase", "phase-journey"});
        for (auto& entry : save["shardProgressions"]) {
            const std::string id = entry["biomeId"];
            // Entries not named in `shards` are set to 0 as well: {{"jungle", 3}} leaves jungle at
            // 3 and clears the rest.
            entry["collectedShards"] = shards.value(id, 0);
        }
        // The temporary stream closes at the end of this statement, so the whole record is on disk
        // before the next launch reads it.
        std::ofstream(SaveFile()) << save.dump();
    }

    // Plays `lines` as an input script on the menu, with the save that WriteSave prepared, and
    // leaves the final state in the file `state`. Each script line starts with the frame it acts
    // on, so `frames` must lie beyond the last one. The caller checks the exit code.
    Ran Script(const std::string& lines, int frames, const std::string& state) {
        std::ofstream(folder_ / "input.txt") << lines;
        return Launch("--frames " + std::to_string(frames) + " --start-scene Menu --data-dir " +
                      Data() + " --input " + (folder_ / "input.txt").string() + " --state-json " +
                      (folder_ / state).string());
    }
};

// A biome without an entry gives -1, so it cannot pass for one whose count is 0.
int Shards(const nlohmann::json& save, const std::string& biome) {
    for (const auto& entry : save["shardProgressions"]) {
        if (entry["biomeId"] == biome) {
            return entry["collectedShards"];
        }
    }
    return -1;
}

TEST_F(MenuProcessTest, JourneyAdvanceIsSavedAndTheNextRunStartsThere) {
    WriteSave("jungle", 0, {{"jungle", 3}});
    // The second tap comes 60 frames after the first, when the journey page is open, and 50 frames
    // remain for the advance to be saved and its popup shown.
    const Ran menu = Script("90 tap JourneyButton\n150 tap AdvanceButton\n", 200, "menu.json");
    ASSERT_EQ(menu.exitCode, 0) << menu.output;

    const nlohmann::json save = ReadJson(SaveFile());
    EXPECT_EQ(save["currentBiome"], "dune");
    EXPECT_EQ(save["currentTier"], 0);
    // Advancing costs one shard of the biome being left: 3 - 1 = 2.
    EXPECT_EQ(Shards(save, "jungle"), 2);
    const nlohmann::json state = ReadJson(folder_ / "menu.json");
    EXPECT_EQ(state["menu"]["page"], "JourneyPage");
    EXPECT_EQ(state["menu"]["stack"], nlohmann::json::array({"HomePage", "JourneyPage"}));
    EXPECT_EQ(state["menu"]["popup"], "ONWARD!");
    EXPECT_EQ(state["save"]["currentBiome"], "dune");

    // A separate process on the same data folder: the biome can reach this run only through the
    // save file.
    const Ran game = Launch("--frames 30 --start-scene Game --data-dir " + Data() +
                            " --state-json " + (folder_ / "game.json").string());
    ASSERT_EQ(game.exitCode, 0) << game.output;
    EXPECT_EQ(ReadJson(folder_ / "game.json")["layout"]["biome"], "dune");
}

TEST_F(MenuProcessTest, AdvancingPastTheLastBiomeOpensTheNextTier) {
    // From magma the journey wraps round to jungle and the tier goes from 0 to 1. Cave has a shard
    // too, to show that the new tier clears leftovers of other biomes and not just the one paid.
    WriteSave("magma", 0, {{"magma", 1}, {"cave", 1}});
    ASSERT_EQ(Script("90 tap JourneyButton\n150 tap AdvanceButton\n", 200, "menu.json").exitCode,
              0);
    const nlohmann::json save = ReadJson(SaveFile());
    EXPECT_EQ(save["currentBiome"], "jungle");
    EXPECT_EQ(save["currentTier"], 1);
    EXPECT_EQ(Shards(save, "magma"), 0);
    EXPECT_EQ(Shards(save, "cave"), 0);
}

TEST_F(MenuProcessTest, BackLeavesTheJourneyAndPickingACharacterIsSavedAtOnce) {
    WriteSave("jungle", 0, nlohmann::json::object());
    // Escape is pressed and released on neighbouring frames to leave the journey page; the arrow
    // and Select taps then act on the home page beneath it.
    const Ran ran = Script(
        "90 tap JourneyButton\n130 key Escape down\n131 key Escape up\n160 tap RightArrow\n"
        "190 tap SelectButton\n",
        220, "menu.json");
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    const nlohmann::json state = ReadJson(folder_ / "menu.json");
    // With the journey page taken off, the stack holds the home page alone.
    EXPECT_EQ(state["menu"]["stack"], nlohmann::json::array({"HomePage"}));
    EXPECT_EQ(state["menu"]["popup"], nullptr);
    EXPECT_EQ(ReadJson(SaveFile())["selectedCharacter"], 1);
}

TEST_F(MenuProcessTest, AutoplayPressesPlayAndTheRunStarts) {
    WriteSave("jungle", 0, nlohmann::json::object());
    // No input script here: the bot has to find Play by itself within the 400 frames.
    const Ran ran = Launch("--autoplay --frames 400 --start-scene Menu --data-dir " + Data() +
                           " --state-json " + (folder_ / "state.json").string());
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_EQ(ReadJson(folder_ / "state.json")["scene"], "Game");
}

}  // namespace

TEST_F(MenuProcessTest, ABladeBoughtAndEquippedInTheMenuHitsHarderInTheNextRun) {
    WriteSave("jungle", 0, nlohmann::json::object());
    // WriteSave does not touch the coins, so the record is read back and edited once more before
    // the first launch that matters.
    nlohmann::json save = ReadJson(SaveFile());
    save["totalCoins"] = 1000;
    std::ofstream(SaveFile()) << save.dump();
    // Measures the unarmed damage from the same save, so the last check compares two runs and does
    // not depend on the base value.
    const Ran before = Launch("--frames 30 --start-scene Game --data-dir " + Data() +
                              " --state-json " + (folder_ / "before.json").string());
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const double baseDamage = ReadJson(folder_ / "before.json")["stats"]["attackDamage"];

    // Buys the blade, confirms in the popup with PrimaryButton, goes back and equips it on the
    // gear page. The 50 to 60 frames between taps let each page or popup open, as a tap on a
    // missing element ends the run with an error.
    const Ran menu = Script(
        "90 tap ShopButton\n150 tap ShopItem-bronzeblade/BuyButton\n200 tap PrimaryButton\n"
        "260 tap BackButton\n320 tap GearButton\n380 tap EquipItem-bronzeblade\n",
        420, "menu.json");
    ASSERT_EQ(menu.exitCode, 0) << menu.output;
    save = ReadJson(SaveFile());
    // The blade costs 250: 1000 - 250 = 750.
    EXPECT_EQ(save["totalCoins"], 750);
    // The whole list is compared, so a second item or a quantity of 2 would fail as well.
    EXPECT_EQ(save["purchasedItems"],
              nlohmann::json::parse(R"([{"Id": "bronzeblade", "quantity": 1}])"));
    EXPECT_EQ(save["equippedWeapon"], "bronzeblade");
    EXPECT_EQ(ReadJson(folder_ / "menu.json")["menu"]["page"], "GearPage");

    const Ran game = Launch("--frames 30 --start-scene Game --data-dir " + Data() +
                            " --state-json " + (folder_ / "game.json").string());
    ASSERT_EQ(game.exitCode, 0) << game.output;
    // The equipped blade adds exactly one point to the damage measured before the purchase.
    EXPECT_DOUBLE_EQ(ReadJson(folder_ / "game.json")["stats"]["attackDamage"], baseDamage + 1.0);
}
