#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

class AudioEngine;

/// Where a source's sound goes. Music, Effects and Environment each feed Master; a source routed
/// to Master gets only the master level.
enum class AudioGroup : std::uint8_t { Master, Music, Effects, Environment };
inline constexpr int kAudioGroupCount = 4;

/// Levels at or below this are silence.
inline constexpr float kAudioSilenceDb = -80.0f;
/// The loudest level a group accepts.
inline constexpr float kAudioMaxDb = 20.0f;

/// 10^(dB/20); 0 at or below kAudioSilenceDb.
float DecibelsToGain(float decibels);
/// 20·log10(gain); kAudioSilenceDb for gains that small or smaller (and for 0).
float GainToDecibels(float gain);

/// The group levels of one engine, in decibels. Each group exposes its level by name:
/// "MasterVolume", "MusicVolume", "EffectsVolume", "EnvironmentVolume". Every group starts at 0 dB.
/// Game thread only; a change reaches the sound within one mixing block, ramped over it.
class AudioMixer {
public:
    explicit AudioMixer(AudioEngine& engine) : engine_(engine) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Sets an exposed parameter, clamped to [kAudioSilenceDb, kAudioMaxDb]. False (and no change)
    /// for a name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter. False (and `decibels` untouched) for a name that is not exposed.
    bool GetFloat(std::string_view name, float& decibels) const;

    /// Typed access; a value that is not a number is ignored.
    void SetVolumeDb(AudioGroup group, float decibels);
    float volumeDb(AudioGroup group) const { return levelsDb_[static_cast<int>(group)]; }
    /// The linear gain the group's level stands for (not including Master for the other groups).
    float gain(AudioGroup group) const { return DecibelsToGain(volumeDb(group)); }

    /// "MusicVolume" for AudioGroup::Music, and so on.
    static std::string_view ExposedName(AudioGroup group);
    static std::optional<AudioGroup> GroupForExposedName(std::string_view name);

private:
    AudioEngine& engine_;
    std::array<float, kAudioGroupCount> levelsDb_{};
};

}  // namespace platform
