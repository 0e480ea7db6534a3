/*
 * Keeps two cooldowns, one for the rewarded advertisement and one for the daily login, as text
 * stamps rather than running timers. The Update methods write the current UTC time into a stamp,
 * and the CanClaim methods parse it back and compare its age with the cooldown. Both go through
 * GetRemainingCooldownTime, so a missing or unreadable stamp means the claim is open. The JSON
 * pair carries the record to and from storage, and reading falls back to defaults instead of
 * failing.
 */
#include "economy/time_gated_claims.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/clock.h"

namespace economy {
namespace {

using Span = TimeGatedClaims::Span;

Span Hours(double hours) {
    // Going through a floating-point hour type keeps fractions: 1.5 hours becomes 90 minutes in
    // clock ticks.
    return std::chrono::duration_cast<Span>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

bool CooldownOver(std::string_view stamp, double cooldownHours) {
    return TimeGatedClaims::GetRemainingCooldownTime(stamp, cooldownHours) <= Span::zero();
}

}  // namespace

std::optional<Span> TimeGatedClaims::Elapsed(std::string_view lastTimeStr) {
    if (lastTimeStr.empty()) {
        return std::nullopt;
    }
    const std::optional<platform::UtcTime> stamp = platform::ParseRoundTrip(lastTimeStr);
    if (!stamp) {
        return std::nullopt;
    }
    return platform::UtcNow() - *stamp;
}

Span TimeGatedClaims::GetRemainingCooldownTime(std::string_view lastTimeStr, double cooldownHours) {
    // A negative cooldown counts as zero, which also keeps the bounds of the clamp below in order.
    const Span cooldown = std::max(Hours(cooldownHours), Span::zero());
    const std::optional<Span> elapsed = Elapsed(lastTimeStr);
    if (!elapsed) {
        return Span::zero();
    }
    // With a 21 h cooldown, a stamp 30 h old gives -9 h, held at 0; a stamp 3 h in the future
    // gives 24 h, held at 21 h.
    return std::clamp(cooldown - *elapsed, Span::zero(), cooldown);
}

bool TimeGatedClaims::CanClaimAdReward(double cooldownHours) const {
    return CooldownOver(lastAdWatchTime, cooldownHours);
}

void TimeGatedClaims::UpdateAdWatchTime() {
    lastAdWatchTime = platform::FormatRoundTrip(platform::UtcNow());
}

bool TimeGatedClaims::CanClaimDailyLoginReward() const {
    return CooldownOver(lastLoginTime, 24.0);
}

void TimeGatedClaims::UpdateLoginTime() {
    lastLoginTime = platform::FormatRoundTrip(platform::UtcNow());
}

std::string TimeGatedClaims::FormatCountdown(Span remaining) {
    using namespace std::chrono;
    // The cast drops the fraction, so the last part-second before the end already shows as 00:00.
    const auto totalSeconds = std::max<std::int64_t>(duration_cast<seconds>(remaining).count(), 0);
    const auto hours = totalSeconds / 3600;
    // 5400 seconds is 90 minutes, so 1 hour and 30 minutes; 307 seconds leaves 5 minutes and 7
    // seconds.
    const auto minutes = totalSeconds / 60 % 60;
    const auto secondsPart = totalSeconds % 60;
    char text[32];
    if (hours >= 1) {
        std::snprintf(text, sizeof text, "%lldh %lldm", static_cast<long long>(hours % 24),
                      static_cast<long long>(minutes));
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(secondsPart));
    }
    return text;
}

std::string TimeGatedClaims::ToJson() const {
    // The ordered variant writes keys in the order they are set here; the plain one would sort
    // them.
    nlohmann::ordered_json json;
    json["lastAdWatchTime"] = lastAdWatchTime;
    json["lastLoginTime"] = lastLoginTime;
    json["currentDay"] = currentDay;
    return json.dump();
}

TimeGatedClaims TimeGatedClaims::FromJson(std::string_view text) {
    TimeGatedClaims claims;
    // The false argument turns off exceptions, so bad text comes back as a discarded value to test
    // for.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return claims;
    }
    const auto readString = [&json](const char* key, std::string& field) {
        if (const auto it = json.find(key); it != json.end() && it->is_string()) {
            field = it->get<std::string>();
        }
    };
    readString("lastAdWatchTime", claims.lastAdWatchTime);
    readString("lastLoginTime", claims.lastLoginTime);
    // The range is checked before the conversion, which would otherwise narrow a large number
    // silently.
    if (const auto it = json.find("currentDay");
        it != json.end() && it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX) {
        claims.currentDay = it->get<std::int32_t>();
    }
    return claims;
}

}  // namespace economy
