#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_entry.h"
#include "platform/audio_clip.h"

namespace audio {

/// A scene's sounds by id, and the music it plays by default.
class SoundBank {
public:
    /// Names the bank in warnings ("game").
    std::string name;
    /// The scene's default music.
    platform::AudioClip musicClip;
    /// The music of the safe zone at each biome's end (Game bank only).
    platform::AudioClip safezoneMusicClip;
    std::vector<SoundEntry> sounds;

    /// Rebuilds the id map from `sounds`: empty ids are skipped, the first entry of an id wins,
    /// and each volume is clamped to [0, 1] (a value that is not a number becomes 1). Call it
    /// after filling or changing `sounds`; the map refers into `sounds`.
    void Build();

    /// The entry for `soundName`, or nullptr with the warning
    /// "Sound '<id>' not found in SoundBank '<name>'.".
    SoundEntry* GetSound(std::string_view soundName);
    const platform::AudioClip& GetMusicClip() const { return musicClip; }

private:
    std::map<std::string, std::size_t, std::less<>> soundDictionary_;
};

}  // namespace audio
