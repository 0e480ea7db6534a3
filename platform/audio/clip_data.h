#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace platform::audio_detail {

/// What an AudioClip shares. The samples never change after creation; the mixer thread reads
/// them through a raw pointer while the game thread keeps the record alive.
struct ClipData {
    std::string name;
    int channels = 1;
    int frames = 0;
    // frames * channels values, then one extra silent frame so that interpolation may always
    // read the frame after the current one.
    std::vector<float> samples;
    // Voices of the mixer currently reading this clip; written only by the mixer thread.
    std::atomic<int> activeVoices{0};
};

}  // namespace platform::audio_detail
