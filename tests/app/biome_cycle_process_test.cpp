// The biome cycle seen from outside: the bot's run through a safe zone, and the troll's chase
// of a player who stops jumping.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

using game_process::Launch;
using game_process::Ran;
using game_process::ReadJson;

class BiomeCycleProcessTest : public game_process::FolderTest {
protected:
    BiomeCycleProcessTest() : FolderTest("cycle") {}

    // Runs the game for `frames` with its own data folder and returns the state file (null
    // when the run failed).
    nlohmann::json Run(const std::string& name, int frames, const std::string& extra) {
        const Ran ran = Launch("--seed 7 --start-scene Game --frames " + std::to_string(frames) +
                               " --data-dir " + Path(name) + " --state-json " +
                               Path(name + ".json") + " " + extra);
        EXPECT_EQ(ran.exitCode, 0) << ran.output;
        return ran.exitCode == 0 ? ReadJson(Path(name + ".json")) : nlohmann::json();
    }
    nlohmann::json Saved(const std::string& name) { return ReadJson(Path(name) + "/game.dat"); }
    static int Shards(const nlohmann::json& save, const std::string& biome) {
        for (const auto& entry : save["shardProgressions"]) {
            if (entry["biomeId"] == biome) {
                return entry["collectedShards"];
            }
        }
        return 0;
    }
};

TEST_F(BiomeCycleProcessTest, TheBotReachesASafeZonePicksAndLeavesWithTheShardSaved) {
    const nlohmann::json after = Run("after", 5200, "--autoplay");
    EXPECT_EQ(after["state"], "Play");
    ASSERT_TRUE(after["safezone"].is_object()) << after.dump();
    EXPECT_EQ(after["safezone"]["biome"], "jungle");
    ASSERT_TRUE(after["blessings"].is_object());
    ASSERT_EQ(after["blessings"].size(), 1u);
    EXPECT_EQ(after["blessings"].begin().value(), 1);
    EXPECT_EQ(after["layout"]["biome"], "dune");
    // The zone's nine steps scored nothing; every other step did.
    EXPECT_EQ(after["score"].get<int>(), after["step"].get<int>() - 9);
    const nlohmann::json save = Saved("after");
    EXPECT_EQ(Shards(save, "jungle"), 1) << save.dump();
    EXPECT_EQ(Shards(save, "dune"), 0) << "the shard is the completed biome's, not the next one's";

    // The same run again (same seed), stopped two seconds into the zone.
    const int entered = after["safezone"]["enteredAtFrame"];
    const nlohmann::json inZone = Run("zone", entered + 120, "--autoplay");
    EXPECT_EQ(inZone["state"], "Safezone");
    EXPECT_LT(inZone["score"].get<int>(), inZone["step"].get<int>());
}

TEST_F(BiomeCycleProcessTest, APlayerWhoStopsJumpingIsCaughtByTheTroll) {
    // A few jumps after the intro, then nothing.
    std::ofstream(Path("script.txt")) << "200 key Space down\n260 key Space up\n";
    const nlohmann::json state = Run("idle", 900, "--input " + Path("script.txt"));
    EXPECT_EQ(state["health"], 0);
    EXPECT_GE(state["step"].get<int>(), 1);
    if (state.contains("history")) {
        ASSERT_FALSE(state["history"].empty());
        EXPECT_EQ(state["history"].back()["cause"], "troll");
    }
}

}  // namespace
