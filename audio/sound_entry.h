#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/random.h"

namespace audio {

/// One playable sound: the clips it varies between and how the next one is chosen.
struct SoundEntry {
    enum class PlaybackMode : std::int32_t { Random = 0, Sequential = 1 };

    /// The name callers play it by ("PlayerJump").
    std::string id;
    /// Volume scale, 0 to 1 (a bank clamps it when it is built).
    float volume = 1.0f;
    PlaybackMode mode = PlaybackMode::Random;
    std::vector<platform::AudioClip> clips;
    /// Run-time only: the clip played last in Sequential mode.
    std::int32_t lastPlayedIndex = -1;

    /// The clip to play next: no clip for an empty entry, the only clip for a single one, the
    /// next in turn (the first on the first call) or a uniform pick from `random`.
    platform::AudioClip GetNextClip(platform::Pcg32& random);
};

}  // namespace audio
