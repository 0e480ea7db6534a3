// The guided menu onboarding as the bot meets it: the real executable, a save on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Ran {
    int exitCode = -1;
    std::string output;
};

Ran Launch(const std::string& args) {
    const std::string command = std::string(TILERUN_BINARY) + " --headless " + args + " 2>&1";
    Ran result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

bool Contains(const nlohmann::json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class GuidedMenuProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tilerun-guided-menu-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Data() const { return (folder_ / "data").string(); }
    fs::path SaveFile() const { return folder_ / "data" / "game.dat"; }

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

    fs::path folder_;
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
