/*
 * Converts UTC times to text and back in ticks of a tenth of a microsecond, seven fraction digits
 * to the second. Formatting splits the tick count into date, time of day and remainder. Parsing
 * moves a cursor through the text with helpers that advance it only on success, has MakeUtcTime
 * build a time from the fields, and then removes the offset. The arithmetic is in integers
 * throughout, so no tick is lost to rounding.
 */
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/persistence/civil_date.h"

namespace platform {
namespace {

struct Split {
    detail::CivilDate date;
    int hour, minute, second;
    std::int64_t ticks;  // within the second
};

Split SplitTime(UtcTime time) {
    const std::int64_t total = detail::ToTicks(time).count();
    // Floor division keeps the rest non-negative for times before day 0: -1 tick is day -1 at
    // 23:59:59.9999999, where truncation would give day 0 and a negative time.
    const std::int64_t days = detail::FloorDiv(total, detail::TicksPerDay);
    std::int64_t rest = total - days * detail::TicksPerDay;
    const auto secondOfDay = static_cast<int>(rest / detail::TicksPerSecond);
    rest -= static_cast<std::int64_t>(secondOfDay) * detail::TicksPerSecond;
    // Second 3661 of the day becomes 01:01:01: 3661 / 3600 is 1, 3661 / 60 % 60 is 61 % 60 = 1,
    // and 3661 % 60 is 1.
    return {detail::CivilFromDays(days), secondOfDay / 3600, secondOfDay / 60 % 60,
            secondOfDay % 60, rest};
}

// Reads exactly `count` digits at `at`, advancing it.
bool Digits(std::string_view text, std::size_t& at, int count, int& value) {
    // Checking the length first lets the loop index freely. Signs and spaces are refused, and
    // after a failure `value` may hold a partial number.
    if (at + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    at += static_cast<std::size_t>(count);
    return true;
}

// Leaves `at` alone on a mismatch, so it can also probe for optional parts such as the fraction.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

std::string FormatRoundTrip(UtcTime time) {
    const Split t = SplitTime(time);
    char buffer[64];
    // Integer conversions do not depend on the locale.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d.%07lldZ",
                  static_cast<long long>(t.date.year), t.date.month, t.date.day, t.hour, t.minute,
                  t.second, static_cast<long long>(t.ticks));
    return buffer;
}

// Drops the ticks, so times within one second share a stamp such as 20240102T030405Z and callers
// must resolve the clash themselves.
std::string FormatFileStamp(UtcTime time) {
    const Split t = SplitTime(time);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld%02d%02dT%02d%02d%02dZ",
                  static_cast<long long>(t.date.year), t.date.month, t.date.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

std::optional<UtcTime> ParseRoundTrip(std::string_view text) {
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !Digits(text, at, 2, second)) {
        return std::nullopt;
    }

    std::int64_t ticks = 0;
    if (Expect(text, at, '.')) {
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // An eighth digit is finer than a tick, so the text is refused instead of being
            // rounded.
            if (++digits > 7) {
                return std::nullopt;
            }
            ticks = ticks * 10 + (text[at++] - '0');
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to ticks: ".5" reads as 5 with one digit, and six
        // multiplications make it 5000000.
        for (; digits < 7; ++digits) {
            ticks *= 10;
        }
    }

    // Seconds east of UTC; subtracted to get UTC.
    std::int64_t offset = 0;
    if (Expect(text, at, 'Z')) {
        offset = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '+' ? 1 : -1;
        int offsetHours, offsetMinutes;
        if (!Digits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
            !Digits(text, at, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59 ||
            (offsetHours == 14 && offsetMinutes != 0)) {
            return std::nullopt;
        }
        offset = sign * (offsetHours * 3600 + offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    // Anything after the zone makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }

    std::optional<UtcTime> local = MakeUtcTime(year, month, day, hour, minute, second, ticks);
    if (!local) {
        return std::nullopt;
    }
    // Subtracting from the tick count lets the date carry: 2024-01-01T00:30:00+01:00 becomes
    // 2023-12-31T23:30:00Z.
    return detail::FromTicks(detail::ToTicks(*local).count() - offset * detail::TicksPerSecond);
}

}  // namespace platform
