#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"

namespace audio_test {

/// A mono clip holding one value throughout.
inline platform::AudioClip ConstantClip(float value, int frames, std::string name = "constant") {
    return platform::AudioClip::FromSamples(std::move(name), std::vector<float>(frames, value), 1);
}

/// A mono clip whose frame i holds i / frames: the output tells which frame was read.
inline platform::AudioClip RampClip(int frames, std::string name = "ramp") {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    return platform::AudioClip::FromSamples(std::move(name), std::move(samples), 1);
}

/// Mixes `frames` frames on the calling thread, as an output would.
inline std::vector<float> Render(platform::AudioEngine& engine, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), -99.0f);
    engine.Render(out);
    return out;
}

inline std::string TempPath(const std::string& name) {
    return std::string(TILERUN_BINARY_DIR) + "/" + name;
}

}  // namespace audio_test
