/*
 * Gives a core test its own on-disk and global state. The constructor empties a folder named after
 * the process and the running test, points the data folder at it, and then resets preferences,
 * settings, and version; the destructor undoes this and deletes the folder. It must be created
 * while a test is running, because it asks GoogleTest for the current test's name.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data_persister.h"
#include "core/game_settings.h"
#include "platform/clock.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace core::testing {

/// A fresh data folder, preferences store, settings copy, clock and app version per test.
class DataFolderEnv {
public:
    DataFolderEnv()
        : folder_(std::filesystem::temp_directory_path() /
                  // The pid keeps apart the same test run from two checkouts at once.
                  ("tilerun-core-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock_(*platform::MakeUtcTime(2026, 12, 23, 7, 15, 0, 1234567)) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        platform::Preferences::Reset();
        // Reloaded after the preferences are reset, so the settings copy holds no values from an
        // earlier test.
        GameSettings::Reload();
        SetVersion("1.0.0");
    }
    ~DataFolderEnv() {
        DataPersister::SetAppVersionSource(nullptr);
        platform::Preferences::Reset();
        GameSettings::Reload();
        std::filesystem::remove_all(folder_);
    }
    // A copy's destructor would delete the folder while the first object still uses it.
    DataFolderEnv(const DataFolderEnv&) = delete;
    DataFolderEnv& operator=(const DataFolderEnv&) = delete;

    void SetVersion(std::string version) {
        // The lambda keeps its own copy of the string, so it stays valid after this call returns.
        DataPersister::SetAppVersionSource([version] { return version; });
    }
    platform::ScopedClock& clock() { return clock_; }
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

    std::string Read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text can be read back on
        // the next line.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    /// Files in the folder whose name starts with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    std::filesystem::path folder_;
    platform::ScopedClock clock_;
};

}  // namespace core::testing
