/*
 * Wraps interleaved samples in shared, reference-counted clip data and answers queries about it. A
 * clip without data gives an empty name and zero counts.
 */
#include "platform/audio_clip.h"

#include <utility>

#include "platform/audio/clip_data.h"

namespace platform {
namespace {
// name() returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoName;
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels) {
    AudioClip clip;
    if (channels != 1 && channels != 2)
        return clip;
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        return clip;
    auto data = std::make_shared<audio_detail::ClipData>();
    data->name = std::move(name);
    data->channels = channels;
    data->frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    data->samples = std::move(samples);
    // One silent frame is stored past the end, outside `frames`, and samples() leaves it out. Six
    // stereo floats give 3 frames, 8 stored floats and a 6-float span.
    data->samples.resize(data->samples.size() + static_cast<std::size_t>(channels), 0.0f);
    clip.data_ = std::move(data);
    return clip;
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : kNoName;
}
int AudioClip::channels() const {
    return data_ ? data_->channels : 0;
}
int AudioClip::frames() const {
    return data_ ? data_->frames : 0;
}

float AudioClip::length() const {
    return data_ ? static_cast<float>(data_->frames) / static_cast<float>(kAudioSampleRate) : 0.0f;
}

std::span<const float> AudioClip::samples() const {
    if (!data_)
        return {};
    return std::span<const float>(data_->samples.data(),
                                  static_cast<std::size_t>(data_->frames * data_->channels));
}

}  // namespace platform
