#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_bank.h"
#include "platform/audio_clip_library.h"

namespace audio {

/// Reads a sound bank record (assets/sound_banks/<name>.json):
///
///     {"musicClip": "menu", "safezoneMusicClip": "music_safezone",
///      "sounds": [{"id": "PlayerJump", "clips": ["jump"], "volume": 0.8, "mode": "random"}]}
///
/// Clip names refer to the synthesized records of `clips`. Every problem is reported as
/// "<file>: <field path>: <reason>" (an unknown clip, an empty clip list, a volume outside
/// [0, 1], a field of the wrong type); a bank with problems is still returned with its good
/// entries, so a test can look at it, but the game refuses to start on any problem.
struct SoundBankLoadResult {
    SoundBank bank;
    std::vector<std::string> errors;
};

SoundBankLoadResult ParseSoundBank(std::string_view json, std::string_view file,
                                   std::string bankName, const platform::AudioClipLibrary& clips);

}  // namespace audio
