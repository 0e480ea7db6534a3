// The guided menu onboarding as the bot meets it: the real executable, a save on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

using game_process::Launch;
using game_process::Ran;
using game_process::ReadJson;

bool Contains(const nlohmann::json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class GuidedMenuProcessTest : public game_process::SaveFolderTest {
protected:
    GuidedMenuProcessTest() : SaveFolderTest("guided-menu") {}

    // A player past the prologue and the tutorial, with `coins` saved and nothing bought.
    void WriteSave(int coins) {
        ASSERT_EQ(Launch("--frames 2 --start-scene Menu --data-dir " + Data()).exitCode, 0);
        nlohmann::json save = ReadJson(SaveFile());
        save["totalCoins"] = coins;
        save["prologueShown"] = true;
        save["tutorialShown"] = true;
        save["menuShown"] = true;
        std::ofstream(SaveFile()) << save.dump();
    }
};

// The careless bot pays two coin continues, passes the checkpoint in its first run and dies
// after it; the game-over Home is highlighted, so it goes to the menu, where the purchase phase
// waits; it taps each guided control, and presses Play once the phase is done.
TEST_F(GuidedMenuProcessTest, TheBotWalksThePurchasePhaseAfterACheckpointAndPlaysOn) {
    WriteSave(1000);
    const Ran ran =
        Launch("--autoplay=careless --seed 7 --frames 6000 --start-scene Game --data-dir " +
               Data() + " --state-json " + (folder_ / "state.json").string());
    ASSERT_EQ(ran.exitCode, 0) << ran.output;

    const nlohmann::json save = ReadJson(SaveFile());
    EXPECT_TRUE(Contains(save["completedPhases"], "phase-purchase")) << ran.output;
    EXPECT_EQ(save["equippedWeapon"], "bronzeblade");
    const auto& owned = save["purchasedItems"];
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const nlohmann::json& item) {
        return item["Id"] == "bronzeblade";
    })) << owned.dump();

    // Every step in order, each completed once.
    std::size_t at = 0;
    for (const char* step : {"step0-shop", "step1-blade", "step2-popup", "step3-back", "step4-gear",
                             "step5-equip", "step6-home"}) {
        const std::string line = std::string("Step '") + step + "' completed";
        const std::size_t found = ran.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        EXPECT_EQ(ran.output.find(line, found + 1), std::string::npos) << line << " twice";
        at = found;
    }

    const nlohmann::json state = ReadJson(folder_ / "state.json");
    EXPECT_EQ(state["scene"], "Game") << "the next run started from the menu";
    EXPECT_EQ(state["onboarding"]["phase"], "phase-journey");
    EXPECT_TRUE(state["onboarding"]["step"].is_null());
}

}  // namespace
