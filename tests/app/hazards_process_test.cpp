// The hazards as the bot meets them in the real executable: the careful bot fights its way to
// the first safe zone, the careless one is killed and the run's history says by what.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Runs a headless Game scene for `frames` with the given bot and seed; the final state.
nlohmann::json PlayRun(const fs::path& folder, const std::string& bot, int seed, int frames) {
    const fs::path state = folder / ("state-" + std::to_string(seed) + ".json");
    const std::string command = std::string(TILERUN_BINARY) + " --headless --start-scene Game " +
                                bot + " --seed " + std::to_string(seed) + " --frames " +
                                std::to_string(frames) + " --data-dir " +
                                (folder / ("data-" + std::to_string(seed))).string() +
                                " --state-json " + state.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(state);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class HazardsProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tilerun-hazards-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(HazardsProcessTest, TheBotFightsThroughTheFirstBiomeIntoItsSafeZone) {
    // Seventy seconds: the first biome (120 steps) at about two steps a second.
    const nlohmann::json state = PlayRun(folder_, "--autoplay", 7, 4200);
    ASSERT_TRUE(state.is_object());
    // The next biome is laid out only once the player is inside the first one's safe zone.
    EXPECT_GE(state["layout"]["biomeIndex"].get<int>(), 1) << "reached the safe zone";
    EXPECT_GT(state["kills"].get<int>(), 0);
    EXPECT_GT(state["coins"].get<int>(), 0);
    EXPECT_GT(state["gems"].get<int>(), 0);
    EXPECT_GT(state["health"].get<int>(), 0);
    EXPECT_TRUE(state["history"].empty()) << "still the first run";
    EXPECT_TRUE(state.contains("hits"));
}

TEST_F(HazardsProcessTest, TheCarelessBotIsKilledAndTheHistoryNamesTheHazard) {
    const std::set<std::string> hazards = {"enemy", "projectile", "trap"};
    for (int seed : {7, 8, 9}) {
        SCOPED_TRACE(seed);
        const nlohmann::json state = PlayRun(folder_, "--autoplay=careless", seed, 2400);
        ASSERT_TRUE(state.is_object());
        // The bot starts the next run after a game over, so the history holds every run ended.
        ASSERT_GE(state["history"].size(), 1u) << "the careless bot survived";
        for (const auto& run : state["history"]) {
            EXPECT_TRUE(hazards.contains(run["cause"].get<std::string>())) << run["cause"];
        }
        EXPECT_EQ(state["kills"], 0) << "it never strikes";
    }
}

}  // namespace
