#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_command.h"
#include "platform/audio/clip_data.h"
#include "platform/audio/mixer_core.h"
#include "platform/audio/spsc_queue.h"
#include "platform/audio_clip.h"
#include "platform/audio_wav.h"

namespace platform {
class AudioDevice;
class AudioSource;
}  // namespace platform

namespace platform::audio_detail {

/// Everything an AudioEngine holds, split by the thread that owns it.
struct EngineState {
    EngineState() : core(status) {}

    // ---- Mixing side (the output's thread, or the game thread when the frame drives it).
    std::array<SourceStatus, kMaxSources> status{};
    MixerCore core;
    std::atomic<std::uint64_t> applied{0};
    std::uint64_t popped = 0;

    // ---- Between the two.
    SpscQueue<AudioCommand, 4096> queue;

    // ---- Game side.
    struct HeldClip {
        std::shared_ptr<ClipData> data;
        std::uint64_t lastCommand = 0;
    };

    /// Sends a command; when the queue is full it waits in order in the backlog, so nothing is
    /// lost while an output is stalled.
    void Post(const AudioCommand& command);
    /// Posts a command that refers to `clip`, keeping the clip alive while the mixer may read it.
    void PostWithClip(AudioCommand command, const AudioClip& clip);
    /// Moves backlog into the queue; true when the backlog is empty afterwards.
    bool FlushBacklog();
    /// Mixing side: pops and applies every queued command.
    void ApplyPending();
    void CollectClips();

    int AcquireSlot(AudioSource& source);
    void ReleaseSlot(int slot, AudioSource& source);

    std::deque<AudioCommand> backlog;
    std::uint64_t posted = 0;
    std::unordered_map<const ClipData*, HeldClip> held;
    std::vector<int> freeSlots;
    std::vector<AudioSource*> sources;
    std::uint32_t lastPlayId = 0;
    bool listenerPaused = false;
    AudioDevice* device = nullptr;
    bool warnedNoOutput = false;
    AudioRecorder recorder;
    std::vector<float> pullBuffer;
    double pullCarry = 0.0;
};

}  // namespace platform::audio_detail
