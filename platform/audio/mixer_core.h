#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "platform/audio/audio_command.h"
#include "platform/audio_mixer.h"

namespace platform::audio_detail {

/// What the mixer reports back about a source; written by the mixer thread, read by the game.
struct SourceStatus {
    /// playId of the last main clip that ended by itself.
    std::atomic<std::uint32_t> finishedPlayId{0};
    /// Frame position of the main clip after the last mixed block.
    std::atomic<std::uint32_t> positionFrames{0};
};

/// The mixer thread's whole world: sources, voices and group gains. It applies commands and mixes
/// blocks, never allocates and never takes a lock. One thread at a time uses it.
class MixerCore {
public:
    explicit MixerCore(std::span<SourceStatus, kMaxSources> status);
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

    void Apply(const AudioCommand& command);
    /// Writes `frames` interleaved stereo frames into `out` (overwriting it), clamped to [-1, 1].
    void Mix(float* out, int frames);

    int activeVoices() const;

private:
    struct Source {
        SourceParams params;
        bool active = false;
        bool paused = false;
        int mainVoice = -1;
        std::uint32_t playId = 0;
    };
    struct Voice {
        ClipData* clip = nullptr;
        std::uint64_t position = 0;  // 32.32 fixed point frames
        std::uint32_t order = 0;     // start order, for stealing the oldest
        std::uint16_t source = 0;
        bool active = false;
        bool main = false;
        bool fresh = true;  // first block: start at the target gain rather than ramping
        float scale = 1.0f;
        float gainLeft = 0.0f;
        float gainRight = 0.0f;
    };

    int StartVoice(int source, ClipData* clip, bool main, float scale);
    void EndVoice(int index, bool finishedByItself);
    void StopSourceVoices(int source);
    bool SourceHeld(const Source& source) const;
    void MixVoice(Voice& voice, float* out, int frames);

    std::span<SourceStatus, kMaxSources> status_;
    std::array<Source, kMaxSources> sources_{};
    std::array<Voice, kMaxVoices> voices_{};
    std::array<float, kAudioGroupCount> groupGains_{};
    bool listenerPaused_ = false;
    std::uint32_t nextOrder_ = 0;
};

}  // namespace platform::audio_detail
