#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A moment in UTC. (Its resolution is the standard library's: nanoseconds with libstdc++,
/// microseconds in the web build; formatting and parsing work in 100 ns ticks either way.)
using UtcTime = std::chrono::system_clock::time_point;

/// 100-nanosecond ticks, the unit of the round-trip format's seven fractional digits.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Where UtcNow() reads the time. Game code reads wall-clock time only for stamps and
/// cooldowns stored in saves; per-frame timing comes from Time.
using ClockSource = std::function<UtcTime()>;

/// The current UTC time from the clock source (the system clock unless overridden).
UtcTime UtcNow();
/// Replaces the clock source; an empty function restores the system clock.
void SetClockSource(ClockSource source);

/// Overrides the clock source while it lives, for tests: `ScopedClock clock(someTime);` then
/// `clock.Set(t)` or `clock.Advance(d)`.
class ScopedClock {
public:
    explicit ScopedClock(UtcTime start);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void Set(UtcTime time) { now_ = time; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }
    UtcTime Now() const { return now_; }

private:
    UtcTime now_;
};

/// The UTC moment of a calendar date and time (proleptic Gregorian, year 1..9999), or nullopt
/// for an invalid date or one the time type cannot hold.
std::optional<UtcTime> MakeUtcTime(int year, int month, int day, int hour = 0, int minute = 0,
                                   int second = 0, std::int64_t ticks = 0);

/// The round-trip "o" form of a UTC time, always with seven fractional digits and 'Z':
/// "2026-12-23T07:15:00.1234567Z". Independent of the machine's locale.
std::string FormatRoundTrip(UtcTime time);

/// Parses "YYYY-MM-DDTHH:MM:SS[.f{1,7}](Z|+HH:MM|-HH:MM)", converting an offset to UTC.
/// Rejects anything else: a missing time zone designator, out-of-range fields (month 13,
/// February 30, hour 24, second 60), more than seven fractional digits, surrounding spaces or
/// trailing text, and moments the time type cannot hold.
std::optional<UtcTime> ParseRoundTrip(std::string_view text);

/// A UTC stamp safe in file names, to the second: "20261223T071500Z".
std::string FormatFileStamp(UtcTime time);

/// A number in the fixed en-US form, whatever the machine's locale: '.' as the decimal point,
/// the shortest digits that read back as the same double, and an exponent ("1E+15", "1E-05")
/// only when the decimal exponent is 15 or more or below -4. NaN and infinities read "NaN",
/// "Infinity", "-Infinity".
std::string FormatInvariant(double value);
/// A number with exactly `decimals` digits after the '.' (0..15, clamped), rounded to nearest
/// with exact halves away from zero: FormatFixed(2.5, 2) == "2.50", FormatFixed(0.125, 2) ==
/// "0.13" (printf would say "0.12").
std::string FormatFixed(double value, int decimals);
/// An integer with ',' between groups of three digits: "1,234", "-1,234,567", "12".
std::string FormatThousands(std::int64_t value);

}  // namespace platform
