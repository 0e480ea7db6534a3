/*
 * Serves settings from a map that is filled from the preferences store on first use and dropped by
 * Reload. Once filled, reads touch only the map; a change goes to the map, then to the store, then
 * to listeners.
 */
#include "core/game_settings.h"

#include <array>
#include <map>
#include <optional>

#include "core/constants.h"
#include "platform/preferences.h"

namespace core {
namespace {

struct Default {
    std::string_view key;
    std::int32_t value;
};

constexpr std::array<Default, 4> kDefaults{{
    {Constants::MusicVolume, 1},
    {Constants::EffectsVolume, 1},
    {Constants::EnvironmentVolume, 1},
    {Constants::ButtonLayoutDirection, 0},
}};

// Absent from the map until set, so GetInt answers with the caller's default for them.
constexpr std::array<std::string_view, 2> kStoredWhenChanged{Constants::ReduceMotion,
                                                             Constants::FrameRate};

using SettingsMap = std::map<std::string, std::int32_t, std::less<>>;

std::optional<SettingsMap>& Storage() {
    static std::optional<SettingsMap> settings;
    return settings;
}

SettingsMap& Settings() {
    auto& settings = Storage();
    if (!settings) {
        using platform::Preferences;
        settings.emplace();
        for (const Default& entry : kDefaults) {
            if (!Preferences::HasKey(entry.key)) {
                Preferences::SetInt(entry.key, entry.value);
            }
        }
        Preferences::Save();
        // Read back from the store rather than from the table, so values set in an earlier session
        // win over the defaults.
        for (const Default& entry : kDefaults) {
            settings->emplace(std::string(entry.key), Preferences::GetInt(entry.key, 0));
        }
        // Settings added later are stored only once the player changes them.
        for (const std::string_view key : kStoredWhenChanged) {
            if (Preferences::HasKey(key)) {
                settings->emplace(std::string(key), Preferences::GetInt(key, 0));
            }
        }
    }
    return *settings;
}

}  // namespace

std::int32_t GameSettings::GetInt(std::string_view key, std::int32_t defaultValue) {
    const SettingsMap& settings = Settings();
    const auto it = settings.find(key);
    return it != settings.end() ? it->second : defaultValue;
}

bool GameSettings::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// An absent key counts as a change whatever the value: setting ReduceMotion to 0 for the first
// time stores it, notifies and returns true.
bool GameSettings::SetInt(std::string_view key, std::int32_t value) {
    SettingsMap& settings = Settings();
    auto it = settings.find(key);
    if (it != settings.end() && it->second == value) {
        return false;
    }
    if (it == settings.end()) {
        it = settings.emplace(std::string(key), value).first;
    } else {
        it->second = value;
    }
    platform::Preferences::SetInt(key, value);
    platform::Preferences::Save();
    // The key comes from the map entry, not from the argument, so the view stays valid until
    // Reload drops the map.
    OnSettingChanged.Trigger(Change{it->first, value});
    return true;
}

void GameSettings::Reload() {
    Storage().reset();
}

}  // namespace core
