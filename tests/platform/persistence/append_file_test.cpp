/*
 * Exercises appending to a text file in a temporary folder: creating it, rotating it at a size
 * limit, and refusing targets that are not regular files. The fixture records the path given to
 * the after-write hook, so a test can tell a completed append from a refused one. Failures must
 * come back as a result with a reason and leave the folder and the hook untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

class AppendFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAfterWriteHook([this](const std::string& path) { hooked_.push_back(path); });
    }
    // The hook is global and holds this fixture's address, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { SetAfterWriteHook({}); }

    testing::TempFolder folder_;
    std::vector<std::string> hooked_;
};

TEST_F(AppendFileTest, CreatesTheFileThenAddsToItsEndAndTellsTheHookEachTime) {
    const std::string path = folder_.File("events.jsonl");
    ASSERT_TRUE(AppendTextFile(path, "one\n"));
    ASSERT_TRUE(AppendTextFile(path, "two\n"));
    EXPECT_EQ(ReadTextFile(path).text, "one\ntwo\n");
    // The browser build syncs its storage from the hook.
    EXPECT_EQ(hooked_, (std::vector<std::string>{path, path}));
}

TEST_F(AppendFileTest, AFileAtTheLimitMovesToTheOlderNameAndTheTextStartsANewOne) {
    const std::string path = folder_.File("events.jsonl");
    ASSERT_TRUE(WriteTextFileAtomic(folder_.File("events.1.jsonl"), "oldest\n"));
    // The size is compared with the limit before the append: the file is absent, then 6 bytes, so
    // both lines go in. At 12 bytes the third call rotates first, replacing the "oldest" copy, as
    // only one older file is kept.
    ASSERT_TRUE(AppendTextFile(path, "12345\n", 10));
    ASSERT_TRUE(AppendTextFile(path, "67890\n", 10));
    EXPECT_EQ(ReadTextFile(path).text, "12345\n67890\n") << "below the limit nothing moves";
    ASSERT_TRUE(AppendTextFile(path, "next\n", 10));
    EXPECT_EQ(ReadTextFile(path).text, "next\n");
    EXPECT_EQ(ReadTextFile(folder_.File("events.1.jsonl")).text, "12345\n67890\n");
    EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"events.jsonl", "events.1.jsonl"}));
}

TEST_F(AppendFileTest, OnlyARegularFileIsAppendedToAndNothingIsWaitedOn) {
    // A fifo without a reader blocks a plain open for writing, which would hang the caller.
    ASSERT_EQ(::mkfifo(folder_.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder_.File("folder"));
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        // With a limit of 0 even an empty file counts as full, so rotating before checking the
        // file type would rename these entries.
        const FileResult result = AppendTextFile(folder_.File(name), "line\n", 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(result);
        EXPECT_NE(
            result.error.find(name == std::string("folder") ? "folder" : "not a regular file"),
            std::string::npos)
            << result.error;
    }
    EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"fifo", "folder"}))
        << "nothing was rotated or created beside them";
    EXPECT_TRUE(hooked_.empty());
}

TEST_F(AppendFileTest, AMissingFolderFailsWithTheReason) {
    const FileResult result = AppendTextFile(folder_.File("absent/events.jsonl"), "line\n");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("absent/events.jsonl"), std::string::npos) << result.error;
    EXPECT_TRUE(hooked_.empty());
}

}  // namespace
}  // namespace platform
