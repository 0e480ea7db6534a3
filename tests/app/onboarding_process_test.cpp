// A new player's first launches, as the real executable plays them from an empty data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace fs = std::filesystem;

namespace {

using game_process::Launch;
using game_process::Ran;
using game_process::ReadJson;

class OnboardingProcessTest : public game_process::FolderTest {
protected:
    OnboardingProcessTest() : FolderTest("onboarding") {}
};

TEST_F(OnboardingProcessTest, TheBotFollowsThePrologueAndTheTutorialIntoTheFirstRun) {
    // Part way: past the prologue, in the tutorial, following its prompts.
    const Ran early = Launch("--autoplay --seed 5 --frames 220 --data-dir " + Path("early") +
                             " --state-json " + Path("early.json"));
    ASSERT_EQ(early.exitCode, 0) << early.output;
    const nlohmann::json during = ReadJson(Path("early.json"));
    EXPECT_EQ(during["scene"], "Tutorial");
    EXPECT_EQ(during["state"], "Tutorial");
    ASSERT_TRUE(during.contains("tutorial")) << during.dump();
    EXPECT_GE(during["tutorial"]["step"].get<int>(), 1);
    EXPECT_LE(during["tutorial"]["step"].get<int>(), 4);
    const nlohmann::json earlySave = ReadJson(Path("early/game.dat"));
    EXPECT_EQ(earlySave["prologueShown"], true);
    EXPECT_EQ(earlySave["tutorialShown"], false) << "not before the end button";

    // All the way: prologue, the five steps, the end button, and the run played on.
    const Ran full = Launch("--autoplay --seed 5 --frames 900 --data-dir " + Path("full") +
                            " --state-json " + Path("full.json"));
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const nlohmann::json after = ReadJson(Path("full.json"));
    EXPECT_EQ(after["scene"], "Game");
    EXPECT_EQ(after["state"], "Play");
    EXPECT_GT(after["step"].get<int>(), 0) << "the bot plays on in the run";
    EXPECT_FALSE(after.contains("tutorial"));
    const nlohmann::json save = ReadJson(Path("full/game.dat"));
    EXPECT_EQ(save["prologueShown"], true);
    EXPECT_EQ(save["tutorialShown"], true);

    // The next launch skips both: in the run well before the tutorial could have been played.
    const Ran again =
        Launch("--frames 90 --data-dir " + Path("full") + " --state-json " + Path("again.json"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json next = ReadJson(Path("again.json"));
    EXPECT_EQ(next["scene"], "Game");
    EXPECT_FALSE(next.contains("tutorial"));
}

TEST_F(OnboardingProcessTest, ATutorialOfOtherThanFiveStepsStopsTheStart) {
    const std::string assets = Path("assets");
    fs::copy(std::string(TILERUN_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    std::ofstream(assets + "/tutorial/steps.json")
        << R"({"steps": [{"message": "A"}, {"message": "B"}, {"message": "C"}, {"message": "D"}]})";
    const Ran result = Launch("--frames 5 --assets " + assets + " --data-dir " + Path("data"));
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("tilerun: " + assets +
                                 "/tutorial/steps.json: steps: must hold exactly 5 steps"),
              std::string::npos)
        << result.output;
}

}  // namespace
