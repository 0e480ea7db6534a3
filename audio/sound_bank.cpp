/*
 * Indexes a bank's entries by id and looks them up; Build must run before GetSound can find
 * anything.
 */
#include "audio/sound_bank.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace audio {

void SoundBank::Build() {
    soundDictionary_.clear();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SoundEntry& entry = sounds[i];
        entry.volume = std::isnan(entry.volume) ? 1.0f : std::clamp(entry.volume, 0.0f, 1.0f);
        if (entry.id.empty()) {
            continue;
        }
        // Stores a position, not a pointer, so the map stays right when the bank is moved.
        soundDictionary_.try_emplace(entry.id, i);
    }
}

SoundEntry* SoundBank::GetSound(std::string_view soundName) {
    const auto found = soundDictionary_.find(soundName);
    // The range check covers a `sounds` list that shrank after the last Build.
    if (found == soundDictionary_.end() || found->second >= sounds.size()) {
        platform::Logger::LogWarning("Sound '" + std::string(soundName) +
                                     "' not found in SoundBank '" + name + "'.");
        return nullptr;
    }
    return &sounds[found->second];
}

}  // namespace audio
