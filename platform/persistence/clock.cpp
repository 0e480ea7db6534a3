/*
 * Converts between UTC times and ticks of a ten-millionth of a second, and supplies the current
 * time from a replaceable source. MakeUtcTime checks the calendar fields, counts ticks from 1970
 * and lets FromTicks decide whether the clock type can hold them.
 */
#include <limits>
#include <ratio>
#include <type_traits>

#include "platform/clock.h"
#include "platform/persistence/civil_date.h"

namespace platform {
namespace detail {

Ticks ToTicks(UtcTime time) {
    // Floor, not truncation: one nanosecond before 1970 is tick -1, not 0.
    return std::chrono::floor<Ticks>(time.time_since_epoch());
}

std::optional<UtcTime> FromTicks(std::int64_t ticks) {
    using Duration = UtcTime::duration;
    using PerTick = std::ratio_divide<Ticks::period, Duration::period>;
    if constexpr (PerTick::den == 1) {
        // The clock is at least as fine as a tick (nanoseconds): multiplying may overflow.
        constexpr std::int64_t limit = std::numeric_limits<Duration::rep>::max() / PerTick::num;
        if (ticks > limit || ticks < -limit) {
            return std::nullopt;
        }
        return UtcTime(Duration(static_cast<Duration::rep>(ticks * PerTick::num)));
    } else {
        // A coarser clock (microseconds in the browser) keeps what it can hold.
        return UtcTime(std::chrono::floor<Duration>(Ticks(ticks)));
    }
}

}  // namespace detail

namespace {

ClockSource& Source() {
    static ClockSource source;
    return source;
}

}  // namespace

UtcTime UtcNow() {
    const ClockSource& source = Source();
    return source ? source() : std::chrono::system_clock::now();
}

void SetClockSource(ClockSource source) {
    Source() = std::move(source);
}

ScopedClock::ScopedClock(UtcTime start) : now_(start) {
    // Reads now_ on each call, so a later change to it shows at once.
    SetClockSource([this] { return now_; });
}

ScopedClock::~ScopedClock() {
    // Returns to the system clock, not to a source set earlier.
    SetClockSource({});
}

std::optional<UtcTime> MakeUtcTime(int year, int month, int day, int hour, int minute, int second,
                                   std::int64_t ticks) {
    using namespace detail;
    // The month is checked before DaysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || ticks < 0 || ticks >= TicksPerSecond) {
        return std::nullopt;
    }
    const std::int64_t seconds =
        DaysFromCivil(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second;
    return FromTicks(seconds * TicksPerSecond + ticks);
}

}  // namespace platform
