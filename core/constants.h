#pragma once

#include <string_view>

namespace core {

/// Fixed values compiled into their users.
struct Constants {
    /// Settings keys of the three audio switches and of the on-screen button layout.
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view EffectsVolume = "EffectsVolume";
    static constexpr std::string_view EnvironmentVolume = "EnvironmentVolume";
    static constexpr std::string_view ButtonLayoutDirection = "ButtonLayoutDirection";
    /// 1 turns off camera shakes, screen flashes and waving scenery; 0 (the default) keeps them.
    static constexpr std::string_view ReduceMotion = "ReduceMotion";
    /// Frames a second on the desktop and in the browser: 60 (the default) or 30 to save
    /// battery.
    static constexpr std::string_view FrameRate = "FrameRate";

    /// Largest and smallest linear volume.
    static constexpr float MaxVolume = 1.0f;
    static constexpr float MinVolume = 0.0001f;
    /// Mixer level in decibels of a channel that is on, and of one that is off.
    static constexpr float UpperVolumeBound = 0.0f;
    static constexpr float LowerVolumeBound = -80.0f;

    /// Highest tier index a journey reaches (tier indices run from 0).
    static constexpr int MaxTier = 1;
};

}  // namespace core
