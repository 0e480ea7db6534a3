/*
 * Covers the process-wide data folder: joining file names to it, creating it, and clearing out
 * what interrupted writes left there. SetPath chooses the folder, and EnsureExists then creates
 * it, proves that it is writable and removes stale temporary files. The clean-up must be narrow,
 * since it deletes from a folder that also holds the user's saves.
 */
#include <chrono>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    // The path is shared by the whole process, so it is emptied to keep a deleted temporary folder
    // from reaching later tests.
    void TearDown() override { DataFolder::SetPath(""); }
    testing::TempFolder temp_;
};

TEST_F(DataFolderTest, JoinsFileNamesToTheFolder) {
    // The trailing slash is dropped when the path is stored, which keeps joined names from getting
    // two.
    DataFolder::SetPath(temp_.Path() + "/data/");
    EXPECT_EQ(DataFolder::Path(), temp_.Path() + "/data");
    EXPECT_EQ(DataFolder::FilePath("game.dat"), temp_.Path() + "/data/game.dat");

    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::FilePath("game.dat"), "game.dat");
}

TEST_F(DataFolderTest, EnsureExistsCreatesNestedFolderLeavingItEmpty) {
    const std::string nested = temp_.Path() + "/a/b/tilerun";
    DataFolder::SetPath(nested);
    FileResult result = DataFolder::EnsureExists();
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(std::filesystem::is_empty(nested)) << "the write probe was left behind";
    EXPECT_TRUE(DataFolder::EnsureExists()) << "an existing folder is fine";
}

TEST_F(DataFolderTest, EnsureExistsClearsOnlyOldLeftoversOfInterruptedWrites) {
    // A file goes only if both name and age fit. ".game.dat.tmp-4242-1" has the right name but is
    // fresh, so it could belong to a write in progress. The others lack the leading dot, the
    // marker or the two numbers.
    const std::string keep[] = {"game.dat", ".game.dat.tmp-4242-1", ".hidden", "notes.tmp-1-1",
                                ".notes.tmp-old"};
    const std::string stale[] = {".game.dat.tmp-4242-0", ".prefs.json.tmp-17-3"};
    for (const std::string& name : keep) {
        ASSERT_TRUE(WriteTextFileAtomic(temp_.File(name), "x"));
    }
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string& name : stale) {
        ASSERT_TRUE(WriteTextFileAtomic(temp_.File(name), "{\"partial"));
        // Set after the write, which would otherwise give the file a current time again.
        std::filesystem::last_write_time(temp_.File(name), old);
    }
    // These three are aged as well, so only their names can save them.
    std::filesystem::last_write_time(temp_.File("notes.tmp-1-1"), old);
    std::filesystem::last_write_time(temp_.File(".hidden"), old);
    std::filesystem::last_write_time(temp_.File(".notes.tmp-old"), old);

    DataFolder::SetPath(temp_.Path());
    ASSERT_TRUE(DataFolder::EnsureExists());
    EXPECT_EQ(temp_.Entries(), std::set<std::string>(std::begin(keep), std::end(keep)));
}

TEST_F(DataFolderTest, EnsureExistsReportsFoldersThatCannotBeMade) {
    ASSERT_TRUE(WriteTextFileAtomic(temp_.File("plain-file"), "x"));
    struct Case {
        std::string path;
        std::string expected;
    };
    // The cases are no path, a file in the folder's place, a file as its parent, and a place where
    // even root cannot create folders.
    const Case cases[] = {
        {"", "No data folder"},
        {temp_.File("plain-file"), "Could not create"},
        {temp_.File("plain-file") + "/data", "Could not create"},
        {"/proc/self/tilerun-data", "Could not create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DataFolder::SetPath(c.path);
        FileResult result = DataFolder::EnsureExists();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace platform
