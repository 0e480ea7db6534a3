/*
 * Checks that log captures nest: the innermost one takes the messages while it lives, and its
 * destruction hands logging back to the capture around it.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

using platform::LogCapture;
using platform::Logger;
using platform::LogLevel;

TEST(LoggerTest, CaptureRecordsLevelsAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Logger::LogWarning("[Inventory] item not found");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "item not found"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "item not found"));
    }
    Logger::LogError("after");
    // One entry proves the inner warning did not leak outwards.
    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].level, LogLevel::Error);
}
