#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace economy {

/// Stamps of the rolling cooldowns that live outside the save file: the shop banner's
/// advertisement and the daily login. Each stamp is a UTC time in the round-trip form
/// ("2026-12-23T07:15:00.1234567Z"); an empty stamp means never. Stored as JSON in the
/// preferences store by `TimeGatedStore`.
struct TimeGatedClaims {
    using Span = std::chrono::system_clock::duration;

    std::string lastAdWatchTime;
    std::string lastLoginTime;
    /// Carried along for older records; nothing reads it.
    std::int32_t currentDay = 0;

    /// Off cooldown: no usable stamp, or `cooldownHours` have passed since it.
    bool CanClaimAdReward(double cooldownHours) const;
    /// What is left of a cooldown of `cooldownHours` begun at `lastTimeStr`, always within
    /// [0, cooldownHours]: a stamp in the future (the clock was set back) never makes the wait
    /// longer than the cooldown itself.
    static Span GetRemainingCooldownTime(std::string_view lastTimeStr, double cooldownHours);
    void UpdateAdWatchTime();
    bool CanClaimDailyLoginReward() const;
    void UpdateLoginTime();

    /// Time since the stamp; nullopt for an empty stamp or one that does not parse, which
    /// count as no stamp at all.
    static std::optional<Span> Elapsed(std::string_view lastTimeStr);
    /// "1h 30m" from one hour on, else "MM:SS" ("05:07").
    static std::string FormatCountdown(Span remaining);

    /// The JSON object with exactly the keys "lastAdWatchTime", "lastLoginTime", "currentDay".
    std::string ToJson() const;
    /// Reads a stored record; an empty string, text that is not JSON or JSON that is not an
    /// object gives an empty record, and a field of the wrong type keeps its default.
    static TimeGatedClaims FromJson(std::string_view text);
};

}  // namespace economy
