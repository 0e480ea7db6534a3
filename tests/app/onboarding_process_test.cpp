// A new player's first launches, as the real executable plays them from an empty data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class OnboardingProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tilerun-onboarding-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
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
