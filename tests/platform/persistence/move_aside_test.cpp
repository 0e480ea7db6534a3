/*
 * Checks that a damaged file is renamed to a time-stamped name beside it, that copies made within
 * one second stay apart, and that a missing file yields an empty name and an error entry.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(MoveAsideTest, RenamesWithUtcStampAndNeverOverwritesAnEarlierCopy) {
    testing::TempFolder folder;
    const std::string path = folder.File("prefs.json");
    ScopedClock clock(*MakeUtcTime(2026, 12, 23, 7, 15, 0, 1234567));
    std::vector<std::string> hooked;
    SetAfterWriteHook([&](const std::string& written) { hooked.push_back(written); });
    LogCapture log;

    ASSERT_TRUE(WriteTextFileAtomic(path, "{broken"));
    const std::string first = MoveAside(path);
    ASSERT_TRUE(WriteTextFileAtomic(path, "[also broken"));
    // From .123 to .623 is still the same second, so both stamps are equal and the second copy
    // needs the suffix -2.
    clock.Advance(std::chrono::milliseconds(500));
    const std::string second = MoveAside(path);
    // The hook refers to a local vector, so it must be gone before the test returns.
    SetAfterWriteHook({});

    EXPECT_EQ(first, path + ".corrupt-20261223T071500Z");
    EXPECT_EQ(second, path + ".corrupt-20261223T071500Z-2");
    EXPECT_EQ(ReadTextFile(first).text, "{broken");
    EXPECT_EQ(ReadTextFile(second).text, "[also broken");
    EXPECT_TRUE(ReadTextFile(path).missing());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, first));
    // The browser build must sync the rename too.
    EXPECT_EQ(hooked.back(), second);
}

TEST(MoveAsideTest, MissingFileReturnsEmptyAndLogsError) {
    testing::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(MoveAside(folder.File("absent.json")), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "absent.json"));
}

}  // namespace
}  // namespace platform
