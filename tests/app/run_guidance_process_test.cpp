// The run's onboarding guidance seen from outside: it changes what the panels show, never the
// run itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

int Launch(const std::string& args) {
    const std::string command =
        std::string(TILERUN_BINARY) + " --headless " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

class RunGuidanceProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tilerun-guidance-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A seeded minute of the bot's play in a data folder of its own, `completed` already done.
    nlohmann::json Play(const std::string& name, const nlohmann::json& completed) {
        const fs::path data = folder_ / name;
        fs::create_directories(data);
        if (!completed.empty()) {
            EXPECT_EQ(Launch("--frames 2 --start-scene Menu --data-dir " + data.string()), 0);
            nlohmann::json save = ReadJson(data / "game.dat");
            save["completedPhases"] = completed;
            std::ofstream(data / "game.dat") << save.dump();
        }
        const fs::path state = folder_ / (name + ".json");
        EXPECT_EQ(Launch("--autoplay --seed 7 --frames 1500 --start-scene Game --data-dir " +
                         data.string() + " --state-json " + state.string()),
                  0);
        return ReadJson(state);
    }

    fs::path folder_;
};

TEST_F(RunGuidanceProcessTest, GuidanceLeavesTheSeededRunUnchanged) {
    const nlohmann::json guided = Play("guided", nlohmann::json::array());
    const nlohmann::json done =
        Play("done", nlohmann::json::array({"phase-purchase", "phase-journey"}));
    EXPECT_EQ(guided["onboarding"]["phase"], "phase-purchase");
    EXPECT_TRUE(done["onboarding"]["phase"].is_null());
    ASSERT_GT(guided["step"].get<int>(), 10);
    for (const char* field : {"step", "score", "coins", "gems", "health", "tiles", "player"}) {
        EXPECT_EQ(guided[field], done[field]) << field;
    }
}

}  // namespace
