// The hazards as the bot meets them in the real executable: the careful bot fights its way to
// the first safe zone, the careless one is killed and the run's history says by what.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

using game_process::Launch;
using game_process::Ran;
using game_process::ReadJson;

class HazardsProcessTest : public game_process::FolderTest {
protected:
    HazardsProcessTest() : FolderTest("hazards") {}

    // Runs a headless Game scene for `frames` with the given bot and seed; the final state
    // (null when the run failed).
    nlohmann::json PlayRun(const std::string& bot, int seed, int frames) {
        const std::string state = Path("state-" + std::to_string(seed) + ".json");
        const Ran ran = Launch("--start-scene Game " + bot + " --seed " + std::to_string(seed) +
                               " --frames " + std::to_string(frames) + " --data-dir " +
                               Path("data-" + std::to_string(seed)) + " --state-json " + state);
        EXPECT_EQ(ran.exitCode, 0) << ran.output;
        return ran.exitCode == 0 ? ReadJson(state) : nlohmann::json();
    }
};

TEST_F(HazardsProcessTest, TheBotFightsThroughTheFirstBiomeIntoItsSafeZone) {
    // Seventy seconds: the first biome (120 steps) at about two steps a second.
    const nlohmann::json state = PlayRun("--autoplay", 7, 4200);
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
        const nlohmann::json state = PlayRun("--autoplay=careless", seed, 2400);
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
