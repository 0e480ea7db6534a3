#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio_mixer.h"

namespace platform {

class AudioDevice;
class AudioSource;

namespace audio_detail {
struct EngineState;
}

/// The audio service: a software mixer (48 kHz, stereo, float) with its group levels, sources
/// and the global listener pause.
///
/// Threads: everything here is for the game thread except `Render`, which the open output's own
/// thread calls. The two meet only through a lock-free single-producer, single-consumer command
/// queue: the game thread posts commands, the mixing side pops them and mixes.
///
/// Without an open output (headless, muted, or no sound card) the frame drives the mixer:
/// `Update` mixes as many frames as the frame lasted, so sources end on time and a recording gets
/// the session's sound.
class AudioEngine {
public:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// The process-wide engine used by sources and the listener unless they are given another.
    /// It lives until the process ends.
    static AudioEngine& Default();

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    /// The global listener pause; see AudioListener.
    void SetListenerPaused(bool paused);
    bool listenerPaused() const;

    /// Pause / UnPause on every live source of this engine.
    void PauseAllSources();
    void UnPauseAllSources();
    std::span<AudioSource* const> sources() const;

    /// Starts sound output through `device` (kept by reference until CloseOutput). When the
    /// device cannot be opened the game runs silent and one warning is logged (once per engine).
    /// Refused while recording, since a recording takes its sound from the frame-driven mix.
    bool OpenOutput(AudioDevice& device);
    /// Stops the output; the frame drives the mixer again. Call before shutting down the library
    /// the device uses.
    void CloseOutput();
    bool outputOpen() const;

    /// Starts writing everything the frame-driven mix produces into a WAV file at `path`.
    /// False (logged) when an output is open or the file cannot be created.
    bool StartRecording(const std::string& path);
    /// Completes the file. False when writing failed or nothing was being recorded.
    bool StopRecording();
    bool recording() const;

    /// Once per frame on the game thread, with the frame's unscaled duration in seconds: hands
    /// queued commands on, pumps the open output or else mixes the frame's share of sound (into
    /// the recording, if any), and frees clips the mixer no longer reads.
    void Update(double unscaledDeltaSeconds);

    /// The mixing side: applies the commands posted so far, then fills `interleavedStereo` (two
    /// floats a frame). Never allocates, never blocks. Called by an open output from its thread,
    /// and by Update otherwise; never by both.
    void Render(std::span<float> interleavedStereo);

    /// Commands the mixing side has applied so far.
    std::uint64_t commandsApplied() const;
    /// Commands posted so far by the game thread.
    std::uint64_t commandsPosted() const;
    /// Clips kept alive because the mixer may still read them.
    std::size_t clipsHeld() const;

private:
    friend class AudioSource;
    friend class AudioMixer;
    friend class AudioDevice;

    std::unique_ptr<audio_detail::EngineState> state_;
    AudioMixer mixer_;
};

}  // namespace platform
