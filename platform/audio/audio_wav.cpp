/*
 * Writes 32-bit float WAV files and reads float or 16-bit PCM ones. AudioRecorder writes as a
 * stream: Open puts down a header for zero frames, Append adds samples and refreshes the header
 * from time to time, and Close stores the final count. Failed writes are remembered in failed_ and
 * reported by Close. WriteWav runs that sequence in one call, while ReadWav loads a whole file and
 * walks its chunks.
 */
#include "platform/audio_wav.h"

#include <cstring>
#include <limits>

#include "platform/log.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// RIFF, fmt (18 bytes of body for a non-PCM format), fact and the data chunk header.
constexpr long kHeaderBytes = 12 + 8 + 18 + 12 + 8;

// Shifting fixes the byte order as little-endian whatever the host: Put32 of 18 stores 18, 0, 0,
// 0.
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const unsigned char* p) {
    // The casts come before the shifts so that a top byte of 128 or more does not reach the sign
    // bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Fills exactly kHeaderBytes, 58 bytes. For 100 stereo frames blockAlign is 8, the data size 800
// and the RIFF size 850, which leaves out the first 8 bytes of the file.
void BuildHeader(unsigned char* h, int channels, int sampleRate, std::uint64_t frames) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 4;
    const std::uint64_t dataBytes64 = frames * blockAlign;
    // The size fields hold 32 bits. Capping the data size leaves room for the header, so the RIFF
    // size below cannot wrap on a very long recording.
    const std::uint32_t dataBytes =
        dataBytes64 > std::numeric_limits<std::uint32_t>::max() - kHeaderBytes
            ? std::numeric_limits<std::uint32_t>::max() - kHeaderBytes
            : static_cast<std::uint32_t>(dataBytes64);
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    Put32(h + 16, 18);
    Put16(h + 20, kFormatFloat);
    Put16(h + 22, static_cast<std::uint16_t>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(sampleRate));
    Put32(h + 28, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(h + 32, static_cast<std::uint16_t>(blockAlign));
    Put16(h + 34, 32);
    // Size of the format extension: none follows, but the field itself makes the body 18 bytes.
    Put16(h + 36, 0);
    std::memcpy(h + 38, "fact", 4);
    Put32(h + 42, 4);
    // Counts frames, not single samples, and is taken from the capped size so that both fields
    // agree.
    Put32(h + 46, static_cast<std::uint32_t>(dataBytes / blockAlign));
    std::memcpy(h + 50, "data", 4);
    Put32(h + 54, dataBytes);
}

// WAV stores little-endian floats; so does every machine we build for.
void WriteFloats(std::FILE* file, std::span<const float> samples, bool& failed) {
    if (samples.empty())
        return;
    if (std::fwrite(samples.data(), sizeof(float), samples.size(), file) != samples.size()) {
        failed = true;
    }
}

}  // namespace

// `samples` is interleaved. False means the file could not be opened or a write failed.
bool WriteWav(const std::string& path, std::span<const float> samples, int channels,
              int sampleRate) {
    AudioRecorder recorder;
    if (!recorder.Open(path, channels, sampleRate))
        return false;
    recorder.Append(samples);
    return recorder.Close();
}

std::optional<WavData> ReadWav(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        Logger::LogError("[Audio] Cannot open WAV file '" + path + "'.");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);

    auto fail = [&](const char* why) -> std::optional<WavData> {
        Logger::LogError("[Audio] '" + path + "' is not a readable WAV file: " + why + ".");
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF/WAVE header");
    }
    WavData wav;
    std::uint16_t format = 0;
    std::uint16_t bits = 0;
    std::size_t pos = 12;
    bool haveFormat = false;
    // Each chunk starts with a 4-byte id and a 4-byte size; fewer than 8 bytes left ends the walk.
    // Ids other than the two handled here are skipped.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = Get32(chunk + 4);
        const std::size_t body = pos + 8;
        // What the file really holds after the chunk header; the declared size may claim more.
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16)
                return fail("short format chunk");
            format = Get16(chunk + 8);
            wav.channels = Get16(chunk + 10);
            wav.sampleRate = static_cast<int>(Get32(chunk + 12));
            bits = Get16(chunk + 22);
            // An extensible chunk keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the body.
            if (format == kFormatExtensible && size >= 40 && available >= 40)
                format = Get16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return fail("data before format");
            if (wav.channels <= 0)
                return fail("no channels");
            // A data chunk cut short, or one whose header claims too much, yields the samples that
            // are present.
            const std::size_t length = std::min<std::size_t>(size, available);
            const unsigned char* data = bytes.data() + body;
            if (format == kFormatFloat && bits == 32) {
                wav.samples.resize(length / 4);
                // Copied as bytes because the chunk may not be aligned for float.
                if (!wav.samples.empty())
                    std::memcpy(wav.samples.data(), data, wav.samples.size() * 4);
            } else if (format == kFormatPcm && bits == 16) {
                wav.samples.resize(length / 2);
                for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                    // Maps to [-1, 1): -32768 becomes -1, 16384 becomes 0.5 and 32767 stays just
                    // below 1.
                    wav.samples[i] =
                        static_cast<float>(static_cast<std::int16_t>(Get16(data + 2 * i))) /
                        32768.0f;
                }
            } else {
                return fail("only 32-bit float and 16-bit PCM samples are supported");
            }
            // Drops an incomplete last frame, so 7 stereo samples become 6.
            wav.samples.resize(wav.samples.size() -
                               wav.samples.size() % static_cast<std::size_t>(wav.channels));
            return wav;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
        pos = body + size + (size & 1);
    }
    return fail("no data chunk");
}

// The result is lost here, though Close still logs a failure; call Close directly to learn the
// outcome.
AudioRecorder::~AudioRecorder() {
    Close();
}

bool AudioRecorder::Open(const std::string& path, int channels, int sampleRate) {
    // Finishes a recording still in progress, even if the new arguments are then refused.
    Close();
    if (channels < 1 || channels > 8 || sampleRate <= 0) {
        Logger::LogError("[Audio] Cannot record '" + path + "': bad channel count or sample rate.");
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        Logger::LogError("[Audio] Cannot create the sound recording '" + path + "'.");
        return false;
    }
    path_ = path;
    channels_ = channels;
    sampleRate_ = sampleRate;
    frames_ = 0;
    framesInHeader_ = 0;
    failed_ = false;
    unsigned char header[kHeaderBytes];
    BuildHeader(header, channels_, sampleRate_, 0);
    // A failed header write does not fail Open; it shows in the result of Close.
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header)
        failed_ = true;
    return true;
}

void AudioRecorder::Append(std::span<const float> samples) {
    if (file_ == nullptr)
        return;
    // Open guarantees at least one channel, so the division is valid. A partial frame is dropped
    // rather than kept for the next call: 5 stereo floats write 4.
    const std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels_);
    WriteFloats(file_, samples.first(whole), failed_);
    frames_ += whole / static_cast<std::size_t>(channels_);
    // Refreshing the header now and then keeps the file readable up to the last second even if
    // the process ends without closing it.
    if (frames_ - framesInHeader_ >= static_cast<std::uint64_t>(sampleRate_)) {
        WriteHeader();
    }
}

void AudioRecorder::WriteHeader() {
    unsigned char header[kHeaderBytes];
    BuildHeader(header, channels_, sampleRate_, frames_);
    // The last seek returns to the end, where the next Append continues; without it new samples
    // would overwrite the start of the data.
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, sizeof header, file_) != sizeof header ||
        std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0) {
        failed_ = true;
    }
    framesInHeader_ = frames_;
}

// Returns false when nothing is open, so a second call does no harm but does not repeat the first
// result.
bool AudioRecorder::Close() {
    if (file_ == nullptr)
        return false;
    WriteHeader();
    // Buffered data may reach the disk only now, so a failure here counts as a failed write. The
    // pointer is cleared either way, because the stream is unusable after fclose.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    if (failed_)
        Logger::LogError("[Audio] Writing the sound recording '" + path_ + "' failed.");
    return !failed_;
}

}  // namespace platform
