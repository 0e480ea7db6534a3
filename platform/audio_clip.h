#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

namespace audio_detail {
struct ClipData;
}

/// The one sample rate of the whole audio layer: clips, mixer and outputs.
inline constexpr int kAudioSampleRate = 48000;

/// Immutable sample data (48 kHz float, mono or interleaved stereo) shared by value: copies are
/// cheap and refer to the same samples. A default-constructed clip is "no clip".
class AudioClip {
public:
    AudioClip() = default;

    /// Wraps `samples` (interleaved when `channels` is 2). Channels other than 1 or 2, or a
    /// sample count that is not a whole number of frames, give an empty clip.
    static AudioClip FromSamples(std::string name, std::vector<float> samples, int channels);

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

    /// Empty string for no clip.
    const std::string& name() const;
    int channels() const;
    /// Number of sample frames (one value per channel each).
    int frames() const;
    /// Duration in seconds.
    float length() const;
    /// Interleaved samples; empty for no clip.
    std::span<const float> samples() const;

    /// The shared record, for the mixer's bookkeeping.
    const std::shared_ptr<audio_detail::ClipData>& data() const { return data_; }

private:
    std::shared_ptr<audio_detail::ClipData> data_;
};

}  // namespace platform
