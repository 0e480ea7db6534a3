// The run's onboarding guidance seen from outside: it changes what the panels show, never the
// run itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace fs = std::filesystem;

namespace {

using game_process::Launch;
using game_process::ReadJson;

// Both runs share the scratch folder kept as `folder_`, and each gets its own subfolder named
// after the run, so neither sees the other's save.
class RunGuidanceProcessTest : public game_process::FolderTest {
protected:
    RunGuidanceProcessTest() : FolderTest("guidance") {}

    // A seeded minute of the bot's play in a data folder of its own, `completed` already done.
    nlohmann::json Play(const std::string& name, const nlohmann::json& completed) {
        const fs::path data = folder_ / name;
        fs::create_directories(data);
        // An empty list skips this block and the run starts on a fresh folder. Otherwise a
        // two-frame launch creates `game.dat` first, because the patch below needs a real save to
        // edit.
        if (!completed.empty()) {
            EXPECT_EQ(Launch("--frames 2 --start-scene Menu --data-dir " + data.string()).exitCode,
                      0);
            nlohmann::json save = ReadJson(data / "game.dat");
            save["completedPhases"] = completed;
            // The temporary stream is closed at the end of this statement, so the patched save is
            // on disk before the next launch reads it.
            std::ofstream(data / "game.dat") << save.dump();
        }
        const fs::path state = folder_ / (name + ".json");
        EXPECT_EQ(Launch("--autoplay --seed 7 --frames 1500 --start-scene Game --data-dir " +
                         data.string() + " --state-json " + state.string())
                      .exitCode,
                  0);
        return ReadJson(state);
    }
};

TEST_F(RunGuidanceProcessTest, GuidanceLeavesTheSeededRunUnchanged) {
    const nlohmann::json guided = Play("guided", nlohmann::json::array());
    const nlohmann::json done =
        Play("done", nlohmann::json::array({"phase-purchase", "phase-journey"}));
    EXPECT_EQ(guided["onboarding"]["phase"], "phase-purchase");
    EXPECT_TRUE(done["onboarding"]["phase"].is_null());
    // Two runs that ended at once would agree on everything, so the comparison counts only if the
    // bot got past step 10.
    ASSERT_GT(guided["step"].get<int>(), 10);
    for (const char* field : {"step", "score", "coins", "gems", "health", "tiles", "player"}) {
        EXPECT_EQ(guided[field], done[field]) << field;
    }
}

}  // namespace
