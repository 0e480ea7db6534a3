/*
 * Pins down how UTC moments become text and back, and how tests can replace the clock. Formatting
 * writes seven fractional digits, one per 100 ns tick, while parsing also takes shorter fractions
 * and numeric offsets and converts them to UTC. Text that is malformed, names an impossible date
 * or lies outside the clock's range must give no value, not a shifted or wrapped one. A scoped
 * clock overrides the current time until it is destroyed.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Builds a moment for the tables below. An invalid date is recorded as a test failure and yields
// the epoch, so the optional is never dereferenced while empty.
UtcTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t ticks = 0) {
    std::optional<UtcTime> time = MakeUtcTime(y, mo, d, h, mi, s, ticks);
    EXPECT_TRUE(time.has_value());
    return time.value_or(UtcTime{});
}

TEST(RoundTripFormatTest, GoldenStringsHaveSevenFractionalDigits) {
    struct Case {
        UtcTime time;
        const char* text;
    };
    // The last argument counts 100 ns ticks, so 1234567 becomes .1234567, and zero is still
    // written as seven digits.
    const Case cases[] = {
        {At(2026, 12, 23, 7, 15, 0, 1234567), "2026-12-23T07:15:00.1234567Z"},
        {At(2026, 12, 23, 7, 15, 0), "2026-12-23T07:15:00.0000000Z"},
        {UtcTime{}, "1970-01-01T00:00:00.0000000Z"},
        {At(2024, 2, 29, 23, 59, 59, 9999999), "2024-02-29T23:59:59.9999999Z"},
        {At(2000, 1, 1) + 1ms, "2000-01-01T00:00:00.0010000Z"},
        // Before 1970 the time of day still counts forward from midnight.
        {UtcTime{} - 100ns, "1969-12-31T23:59:59.9999999Z"},
        {At(1900, 3, 1, 12), "1900-03-01T12:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRoundTrip(c.time), c.text);
        // Parsing the expected text must give back the exact moment, which shows that no tick is
        // lost in either direction.
        EXPECT_EQ(ParseRoundTrip(c.text), c.time) << c.text;
    }
}

TEST(RoundTripFormatTest, ParseAcceptsShorterFractionsAndOffsets) {
    const UtcTime expected = At(2026, 12, 23, 7, 15, 0, 1230000);
    struct Case {
        const char* text;
        UtcTime time;
    };
    // An offset is subtracted to reach UTC: 09:15 at +02:00 is 07:15, and 21:45 at -09:30 is 07:15
    // on the next day. A fraction is padded on the right, so .5 means 5000000 ticks and not 5.
    const Case cases[] = {
        {"2026-12-23T07:15:00.123Z", expected},
        {"2026-12-23T07:15:00.1230000+00:00", expected},
        {"2026-12-23T07:15:00.123-00:00", expected},
        {"2026-12-23T09:15:00.123+02:00", expected},
        {"2026-12-22T21:45:00.123-09:30", expected},
        {"2026-12-23T07:15:00Z", At(2026, 12, 23, 7, 15, 0)},
        {"2026-12-23T07:15:00.5Z", At(2026, 12, 23, 7, 15, 0, 5000000)},
        {"2027-01-01T00:30:00+01:00", At(2026, 12, 31, 23, 30)},
    };
    for (const Case& c : cases) {
        std::optional<UtcTime> parsed = ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.time) << c.text << " read as " << FormatRoundTrip(*parsed);
    }
}

TEST(RoundTripFormatTest, ParseRejectsAnythingElse) {
    // Besides broken shapes, the list holds well-formed text with impossible values: 1900 is no
    // leap year, because centuries need to be divisible by 400, and hour 24 and second 60 are
    // refused too.
    const char* rejected[] = {
        "",
        "not a date",
        "2026-12-23",
        "2026-12-23T07:15:00",          // no time zone: local time is unknowable here
        "2026-12-23T07:15:00.1234567",  // the same, with fraction
        "2026-12-23 07:15:00Z",
        "2026-12-23T07:15Z",
        "2026-12-23T07:15:00.Z",
        "2026-12-23T07:15:00.12345678Z",
        "2026-12-23T07:15:00.1234567Zjunk",
        " 2026-12-23T07:15:00Z",
        "2026-12-23T07:15:00Z ",
        "2026-13-01T00:00:00Z",
        "2026-00-10T00:00:00Z",
        "2026-02-29T00:00:00Z",
        "1900-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-12-00T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T07:60:00Z",
        "2026-12-23T07:15:60Z",
        "0000-01-01T00:00:00Z",
        "2026-12-23T07:15:00+15:00",
        "2026-12-23T07:15:00+0200",
        "2026-12-23T07:15:00+02",
        "2026-12-23T07:15:00z",
        "26-12-23T07:15:00Z",
        "+2026-12-23T07:15:00Z",
        "2026-1a-23T07:15:00Z",
        "12/23/2026 07:15:00",
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(ParseRoundTrip(text).has_value()) << text;
    }
}

TEST(RoundTripFormatTest, MomentsTheClockCannotHoldAreRejectedNotWrapped) {
    // libstdc++'s nanosecond clock spans 1677..2262.
    if constexpr (std::ratio_less_equal_v<UtcTime::period, std::nano>) {
        // A signed 64-bit count of nanoseconds reaches about 292 years either side of 1970, so
        // 2300 would overflow. Coarser clocks reach further, hence the compile-time condition.
        EXPECT_FALSE(ParseRoundTrip("9999-12-31T23:59:59.9999999Z").has_value());
        EXPECT_FALSE(ParseRoundTrip("0001-01-01T00:00:00.0000000Z").has_value());
        EXPECT_FALSE(MakeUtcTime(2300, 1, 1).has_value());
    }
    EXPECT_TRUE(ParseRoundTrip("2200-06-15T00:00:00Z").has_value());
}

TEST(FileStampTest, IsSafeInFileNames) {
    // The fraction is dropped, not rounded: .9999999 stays in second 00. Colons and dashes are
    // left out as well.
    EXPECT_EQ(FormatFileStamp(At(2026, 12, 23, 7, 15, 0, 9999999)), "20261223T071500Z");
    EXPECT_EQ(FormatFileStamp(At(2027, 1, 2, 3, 4, 5)), "20270102T030405Z");
}

TEST(UtcClockTest, ScopedClockOverridesAndRestoresTheSystemClock) {
    const UtcTime fixed = At(2026, 12, 23, 7, 15);
    {
        ScopedClock clock(fixed);
        EXPECT_EQ(UtcNow(), fixed);
        // The overridden clock moves only when told to, so 90 minutes give exactly 08:45.
        clock.Advance(90min);
        EXPECT_EQ(FormatRoundTrip(UtcNow()), "2026-12-23T08:45:00.0000000Z");
    }
    // Back on the real clock: well after the fixed moment's year 2026 is not assumed, only
    // that it moves and is not the override.
    EXPECT_NE(UtcNow(), fixed + 90min);
    EXPECT_TRUE(ParseRoundTrip(FormatRoundTrip(UtcNow())).has_value());
}

}  // namespace
}  // namespace platform
