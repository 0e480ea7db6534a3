/*
 * Exercises the text file helpers and the JSON depth check against real files in a fresh temporary
 * folder for each file test. Files are written with WriteTextFileAtomic or KeepCopyAside and read
 * back through ReadTextFile, whose result carries a status, the text and an error message. The
 * depth check works on strings alone and needs no folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(ReadTextFileTest, OnlyRegularFilesAreReadAndNothingIsWaitedOn) {
    testing::TempFolder folder;
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    // The link leads to a device that never reports end of file, so reading until the end would
    // never finish.
    std::filesystem::create_symlink("/dev/zero", folder.File("endless"));
    std::filesystem::create_directory(folder.File("folder"));
    for (const char* name : {"fifo", "endless", "folder"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read = ReadTextFile(folder.File(name));
        // The clock is checked only after the call returns: this catches a slow refusal, while a
        // read that blocks for good hangs the test instead.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(read.status, ReadStatus::Unreadable);
        EXPECT_TRUE(read.text.empty());
        EXPECT_NE(read.error.find(name == std::string("folder") ? "folder" : "not a regular file"),
                  std::string::npos)
            << read.error;
    }
}

TEST(ReadTextFileTest, AFileOverTheLimitIsTooLarge) {
    testing::TempFolder folder;
    const std::string path = folder.File("big");
    ASSERT_TRUE(WriteTextFileAtomic(path, std::string(1001, 'x')));
    // The limit is inclusive: 1001 bytes fail against 1000 but are read whole against 1001.
    EXPECT_EQ(ReadTextFile(path, 1000).status, ReadStatus::TooLarge);
    EXPECT_TRUE(ReadTextFile(path, 1000).text.empty());
    EXPECT_EQ(ReadTextFile(path, 1001).text.size(), 1001u);
}

TEST(JsonNestingTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    // The first text opens object, array, object, array, so its depth is 4: not deeper than 4, but
    // deeper than 3. The last has surplus closing brackets, after which the final opening one must
    // still count as depth 1.
    const struct {
        std::string text;
        int limit;
        bool deeper;
    } cases[] = {
        {R"({"a":[1,{"b":[]}]})", 4, false},
        {R"({"a":[1,{"b":[]}]})", 3, true},
        {R"({"a":"[[[[[[[[[[","b":"\"[[[[[["})", 1, false},
        {std::string(65, '['), kMaxJsonDepth, true},
        {std::string(64, '[') + std::string(64, ']'), kMaxJsonDepth, false},
        {"[]]]]][", 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNestedDeeperThan(c.text, c.limit), c.deeper) << c.text;
    }
}

TEST(KeepCopyAsideTest, WritesTheBytesBesideAndLeavesTheOriginal) {
    testing::TempFolder folder;
    const std::string path = folder.File("game.dat");
    ASSERT_TRUE(WriteTextFileAtomic(path, "now"));
    const std::string copy = KeepCopyAside(path, "before");
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(copy.starts_with(path + ".corrupt-")) << copy;
    EXPECT_EQ(ReadTextFile(copy).text, "before");
    EXPECT_EQ(ReadTextFile(path).text, "now");
    // Both calls may fall close together in time, yet the two names must differ.
    EXPECT_NE(KeepCopyAside(path, "again"), copy) << "a second copy never replaces the first";
}

}  // namespace
}  // namespace platform
