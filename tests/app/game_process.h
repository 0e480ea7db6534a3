#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Black-box helpers: the real executable, run headless, and the files it leaves behind.
namespace game_process {

struct Ran {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

/// How a launch is made beyond its arguments.
struct LaunchWith {
    /// Put before the command: variables ("NAME=value ...") or a wrapper ("timeout 60 ...").
    std::string commandPrefix;
    /// Off for the runs that exercise the windowed start, whose arguments say it all.
    bool headless = true;
};

/// Runs the game (headless unless told otherwise) with `args` and waits for it to end.
Ran Launch(std::string_view args, const LaunchWith& with = {});

/// The JSON document in `path` (a state file, a save record); throws when it is not JSON, which
/// the test reports as a failure.
nlohmann::json ReadJson(const std::filesystem::path& path);

/// A fresh folder per test, named after the process and the test so that the same suite run from
/// two checkouts at once keeps apart; removed after the test.
class FolderTest : public ::testing::Test {
protected:
    explicit FolderTest(std::string_view prefix) : prefix_(prefix) {}

    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;

private:
    std::string prefix_;
};

/// A FolderTest with a data folder for the game made in it, for the tests that write or read
/// the save record.
class SaveFolderTest : public FolderTest {
protected:
    explicit SaveFolderTest(std::string_view prefix) : FolderTest(prefix) {}

    void SetUp() override;

    std::string Data() const { return (folder_ / "data").string(); }
    std::filesystem::path SaveFile() const { return folder_ / "data" / "game.dat"; }
};

}  // namespace game_process
