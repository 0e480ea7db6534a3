/*
 * Stores a decibel level for each group and posts the matching linear gain to the mixer core. The
 * string-based calls look up the group and then use the same stored levels.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/engine_state.h"
#include "platform/audio_engine.h"

namespace platform {
namespace {
// Indexed by AudioGroup's numeric value in both directions, so the order must match the enum.
constexpr std::array<std::string_view, kAudioGroupCount> kExposedNames = {
    "MasterVolume", "MusicVolume", "EffectsVolume", "EnvironmentVolume"};
}

// Every 20 dB is a factor of ten: -20 gives 0.1 and 0 gives 1. The silence level, anything below
// it and NaN give exactly 0.
float DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= kAudioSilenceDb)
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// The negated comparison also catches NaN, zero and negative gains before log10 sees them.
float GainToDecibels(float gain) {
    if (!(gain > DecibelsToGain(kAudioSilenceDb + 1e-3f)))
        return kAudioSilenceDb;
    return std::max(kAudioSilenceDb, 20.0f * std::log10(gain));
}

std::string_view AudioMixer::ExposedName(AudioGroup group) {
    return kExposedNames[static_cast<int>(group)];
}

std::optional<AudioGroup> AudioMixer::GroupForExposedName(std::string_view name) {
    for (int i = 0; i < kAudioGroupCount; ++i) {
        if (kExposedNames[i] == name)
            return static_cast<AudioGroup>(i);
    }
    return std::nullopt;
}

// False means an unknown name or NaN; an out-of-range level is clamped and still succeeds.
bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto group = GroupForExposedName(name);
    if (!group || std::isnan(decibels))
        return false;
    SetVolumeDb(*group, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const auto group = GroupForExposedName(name);
    if (!group)
        return false;
    decibels = volumeDb(*group);
    return true;
}

void AudioMixer::SetVolumeDb(AudioGroup group, float decibels) {
    if (std::isnan(decibels))
        return;
    // Compared after clamping, so repeated requests beyond a limit post only once.
    const float level = std::clamp(decibels, kAudioSilenceDb, kAudioMaxDb);
    float& stored = levelsDb_[static_cast<int>(group)];
    if (stored == level)
        return;
    stored = level;
    engine_.state_->Post(audio_detail::AudioCommand{.type = audio_detail::CommandType::SetGroupGain,
                                                    .group = static_cast<std::uint8_t>(group),
                                                    .value = DecibelsToGain(level)});
}

}  // namespace platform
