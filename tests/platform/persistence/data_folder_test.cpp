#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::SetPath(""); }
    testing::TempFolder temp_;
};

TEST_F(DataFolderTest, JoinsFileNamesToTheFolder) {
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

TEST_F(DataFolderTest, EnsureExistsReportsFoldersThatCannotBeMade) {
    ASSERT_TRUE(WriteTextFileAtomic(temp_.File("plain-file"), "x"));
    struct Case {
        std::string path;
        std::string expected;
    };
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
