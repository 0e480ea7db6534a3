/*
 * Builds a shell command around the game binary, waits for it to end and hands back its exit code
 * with its merged output; the files it wrote are then read as JSON. Around each test, SetUp clears
 * and makes the folder those files go in, and TearDown removes it.
 */
#include "game_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace game_process {

Ran Launch(std::string_view args, const LaunchWith& with) {
    const std::string command = with.commandPrefix + " " + std::string(TILERUN_BINARY) +
                                (with.headless ? " --headless " : " ") + std::string(args) +
                                " 2>&1";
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
    // Without a normal exit there is no code to extract, so the result is -1, the same value a
    // failed popen leaves.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

void FolderTest::SetUp() {
    folder_ = std::filesystem::temp_directory_path() /
              ("tilerun-" + prefix_ + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an interrupted run could have this very name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

void FolderTest::TearDown() {
    std::filesystem::remove_all(folder_);
}

void SaveFolderTest::SetUp() {
    FolderTest::SetUp();
    std::filesystem::create_directories(folder_ / "data");
}

}  // namespace game_process
