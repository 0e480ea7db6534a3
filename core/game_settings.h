#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_event.h"

namespace core {

/// The player's device settings (audio switches, button layout) as integers by key, kept in
/// memory and written through to the preferences store. The store is read once, on first use;
/// keys missing there get their defaults (1, 1, 1, 0) written first.
class GameSettings {
public:
    GameSettings() = delete;

    /// One change of a setting: its key and new value.
    struct Change {
        std::string_view key;
        std::int32_t value;
    };

    /// The in-memory value of `key`, or `defaultValue` when it is not a setting.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    /// `GetInt(key, defaultValue ? 1 : 0) == 1`: any value other than 1 reads as off.
    static bool GetBool(std::string_view key, bool defaultValue);
    /// Stores a new value, writes it to the preferences store, flushes the store and notifies
    /// `OnSettingChanged`. Returns false and does nothing when the value is already `value`.
    static bool SetInt(std::string_view key, std::int32_t value);

    /// True when the player asked for less motion ("ReduceMotion" is 1): no camera shakes,
    /// screen flashes or waving scenery.
    static bool ReduceMotion() { return GetInt("ReduceMotion", 0) == 1; }

    /// The two frame rates there are: the usual one, and the battery saver's.
    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kBatterySaverFrameRate = 30;

    /// Frames a second the player chose: 30 when "FrameRate" is 30, else 60 (a value the game
    /// never writes reads as the default).
    static int FrameRate() {
        return GetInt("FrameRate", kDefaultFrameRate) == kBatterySaverFrameRate
                   ? kBatterySaverFrameRate
                   : kDefaultFrameRate;
    }

    /// Told of every change made through SetInt.
    static inline constinit GameEvent<Change> OnSettingChanged;

    /// Forgets the in-memory copy, so the next use reads the preferences store again (tests,
    /// and a change of the data folder).
    static void Reload();
};

}  // namespace core
