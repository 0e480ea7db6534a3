#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Samples read back from a WAV file, as floats in [-1, 1], interleaved.
struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

/// Writes `samples` (interleaved) as a 32-bit float WAV file. Logs and returns false on failure.
bool WriteWav(const std::string& path, std::span<const float> samples, int channels = 2,
              int sampleRate = 48000);

/// Reads a 32-bit float or 16-bit PCM WAV file. Logs and returns nothing when the file cannot be
/// read or is not such a file.
std::optional<WavData> ReadWav(const std::string& path);

/// Streams samples into a 32-bit float WAV file as they come, so a session of any length needs no
/// memory for its sound. The header is completed on Close (or destruction) and refreshed after
/// every second of sound, so an unclosed file still holds all but the last second.
class AudioRecorder {
public:
    AudioRecorder() = default;
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    /// Creates (or truncates) the file. Logs and returns false when it cannot be created.
    bool Open(const std::string& path, int channels = 2, int sampleRate = 48000);
    /// Appends interleaved samples. Nothing when not open.
    void Append(std::span<const float> samples);
    /// Completes the header and closes the file. False when any write failed (logged).
    bool Close();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t framesWritten() const { return frames_; }
    const std::string& path() const { return path_; }

private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    std::string path_;
    int channels_ = 2;
    int sampleRate_ = 48000;
    std::uint64_t frames_ = 0;
    std::uint64_t framesInHeader_ = 0;
    bool failed_ = false;
};

}  // namespace platform
