#include "audio/sound_entry.h"

namespace audio {

platform::AudioClip SoundEntry::GetNextClip(platform::Pcg32& random) {
    if (clips.empty()) {
        return {};
    }
    if (clips.size() == 1) {
        return clips.front();
    }
    const auto count = static_cast<std::int32_t>(clips.size());
    if (mode == PlaybackMode::Sequential) {
        // A negative index (never played) or one left over from a longer list starts again.
        lastPlayedIndex = lastPlayedIndex < 0 ? 0 : (lastPlayedIndex + 1) % count;
        return clips[static_cast<std::size_t>(lastPlayedIndex)];
    }
    return clips[random.NextBelow(static_cast<std::uint32_t>(count))];
}

}  // namespace audio
