#include "platform/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/engine_state.h"
#include "platform/audio_device.h"
#include "platform/audio_listener.h"
#include "platform/audio_source.h"
#include "platform/log.h"

namespace platform {
namespace audio_detail {
namespace {
// The frame-driven mix works in chunks of this many frames so its buffer never grows.
constexpr int kPullChunkFrames = 4096;
// A frame longer than this (a debugger stop, a suspended laptop) is not worth catching up on.
constexpr double kMaxPullSeconds = 1.0;
}  // namespace

void EngineState::Post(const AudioCommand& command) {
    ++posted;
    if (!backlog.empty() && !FlushBacklog()) {
        backlog.push_back(command);
        return;
    }
    if (!queue.TryPush(command))
        backlog.push_back(command);
}

void EngineState::PostWithClip(AudioCommand command, const AudioClip& clip) {
    const auto& data = clip.data();
    command.clip = data.get();
    if (data) {
        auto& entry = held[data.get()];
        entry.data = data;
        entry.lastCommand = posted + 1;
    }
    Post(command);
}

bool EngineState::FlushBacklog() {
    while (!backlog.empty()) {
        if (!queue.TryPush(backlog.front()))
            return false;
        backlog.pop_front();
    }
    return true;
}

void EngineState::ApplyPending() {
    AudioCommand command;
    std::uint64_t count = popped;
    while (queue.TryPop(command)) {
        core.Apply(command);
        ++count;
    }
    popped = count;
    // Publishing after applying: once the game thread sees this count, every voice those
    // commands started is visible in the clips' voice counts.
    applied.store(count, std::memory_order_release);
}

void EngineState::CollectClips() {
    const std::uint64_t done = applied.load(std::memory_order_acquire);
    for (auto it = held.begin(); it != held.end();) {
        const HeldClip& entry = it->second;
        const bool onlyUs = entry.data.use_count() == 1;
        if (onlyUs && entry.lastCommand <= done &&
            entry.data->activeVoices.load(std::memory_order_acquire) == 0) {
            it = held.erase(it);
        } else {
            ++it;
        }
    }
}

int EngineState::AcquireSlot(AudioSource& source) {
    if (freeSlots.empty()) {
        Logger::LogWarning("[Audio] Too many audio sources (" + std::to_string(kMaxSources) +
                           "); this one stays silent.");
        return -1;
    }
    const int slot = freeSlots.back();
    freeSlots.pop_back();
    sources.push_back(&source);
    return slot;
}

void EngineState::ReleaseSlot(int slot, AudioSource& source) {
    std::erase(sources, &source);
    if (slot < 0)
        return;
    Post(AudioCommand{.type = CommandType::ReleaseSource,
                      .source = static_cast<std::uint16_t>(slot)});
    freeSlots.push_back(slot);
}

}  // namespace audio_detail

AudioDevice::~AudioDevice() {
    if (openOn_ != nullptr) {
        // The derived part has already closed itself; only the engine's pointer is left to clear.
        openOn_->state_->device = nullptr;
        openOn_->state_->pullCarry = 0.0;
    }
}

using audio_detail::AudioCommand;
using audio_detail::CommandType;

AudioEngine::AudioEngine() : state_(std::make_unique<audio_detail::EngineState>()), mixer_(*this) {
    auto& s = *state_;
    s.freeSlots.reserve(audio_detail::kMaxSources);
    // Handed out from the back: low slots first.
    for (int slot = audio_detail::kMaxSources - 1; slot >= 0; --slot)
        s.freeSlots.push_back(slot);
    s.pullBuffer.resize(2 * static_cast<std::size_t>(audio_detail::kPullChunkFrames));
}

AudioEngine::~AudioEngine() {
    CloseOutput();
    StopRecording();
}

AudioEngine& AudioEngine::Default() {
    // Never destroyed: sources held by objects that outlive static destruction may still talk to
    // it on their way out.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

void AudioEngine::SetListenerPaused(bool paused) {
    if (state_->listenerPaused == paused)
        return;
    state_->listenerPaused = paused;
    state_->Post(AudioCommand{.type = CommandType::SetListenerPaused, .flag = paused});
}

bool AudioEngine::listenerPaused() const {
    return state_->listenerPaused;
}

void AudioEngine::PauseAllSources() {
    for (AudioSource* source : state_->sources)
        source->Pause();
}

void AudioEngine::UnPauseAllSources() {
    for (AudioSource* source : state_->sources)
        source->UnPause();
}

std::span<AudioSource* const> AudioEngine::sources() const {
    return state_->sources;
}

bool AudioEngine::OpenOutput(AudioDevice& device) {
    auto& s = *state_;
    if (s.device == &device)
        return true;
    if (s.recorder.isOpen()) {
        Logger::LogWarning("[Audio] Sound output not opened: the session is being recorded.");
        return false;
    }
    CloseOutput();
    // Hand everything posted so far to the mixer before another thread takes over mixing.
    while (!s.FlushBacklog())
        s.ApplyPending();
    std::string error;
    if (!device.Open(*this, error)) {
        if (!s.warnedNoOutput) {
            s.warnedNoOutput = true;
            Logger::LogWarning("[Audio] No sound output (" + error + "); the game runs silent.");
        }
        return false;
    }
    s.device = &device;
    device.openOn_ = this;
    return true;
}

void AudioEngine::CloseOutput() {
    auto& s = *state_;
    if (s.device == nullptr)
        return;
    s.device->Close();
    s.device->openOn_ = nullptr;
    s.device = nullptr;
    s.pullCarry = 0.0;
}

bool AudioEngine::outputOpen() const {
    return state_->device != nullptr;
}

bool AudioEngine::StartRecording(const std::string& path) {
    auto& s = *state_;
    if (s.device != nullptr) {
        Logger::LogWarning("[Audio] Cannot record '" + path + "' while a sound output is open.");
        return false;
    }
    if (s.recorder.isOpen())
        s.recorder.Close();
    if (!s.recorder.Open(path))
        return false;
    if (this == &Default()) {
        // The default engine is never destroyed, so its recording is completed at exit.
        static const bool registered = std::atexit([] { Default().StopRecording(); }) == 0;
        (void)registered;
    }
    return true;
}

bool AudioEngine::StopRecording() {
    if (!state_->recorder.isOpen())
        return false;
    return state_->recorder.Close();
}

bool AudioEngine::recording() const {
    return state_->recorder.isOpen();
}

void AudioEngine::Update(double unscaledDeltaSeconds) {
    auto& s = *state_;
    if (s.device != nullptr) {
        s.FlushBacklog();
        s.device->Pump();
    } else {
        // Everything posted must be applied before mixing, even a burst larger than the queue.
        while (!s.FlushBacklog())
            s.ApplyPending();
        double seconds = unscaledDeltaSeconds;
        if (!(seconds > 0.0))
            seconds = 0.0;
        seconds = std::min(seconds, audio_detail::kMaxPullSeconds);
        const double exact = s.pullCarry + seconds * kAudioSampleRate;
        auto frames = static_cast<std::int64_t>(std::floor(exact));
        s.pullCarry = exact - static_cast<double>(frames);
        while (frames > 0) {
            const auto count =
                static_cast<int>(std::min<std::int64_t>(frames, audio_detail::kPullChunkFrames));
            std::span<float> chunk(s.pullBuffer.data(), 2 * static_cast<std::size_t>(count));
            Render(chunk);
            if (s.recorder.isOpen())
                s.recorder.Append(chunk);
            frames -= count;
        }
    }
    s.CollectClips();
}

void AudioEngine::Render(std::span<float> interleavedStereo) {
    auto& s = *state_;
    s.ApplyPending();
    const std::size_t frames = interleavedStereo.size() / 2;
    s.core.Mix(interleavedStereo.data(), static_cast<int>(frames));
    // A buffer of odd length has half a frame at the end; it gets silence rather than garbage.
    if (interleavedStereo.size() % 2 != 0)
        interleavedStereo.back() = 0.0f;
}

std::uint64_t AudioEngine::commandsApplied() const {
    return state_->applied.load(std::memory_order_acquire);
}

std::uint64_t AudioEngine::commandsPosted() const {
    return state_->posted;
}

std::size_t AudioEngine::clipsHeld() const {
    return state_->held.size();
}

void AudioListener::SetPaused(bool paused) {
    AudioEngine::Default().SetListenerPaused(paused);
}

bool AudioListener::paused() {
    return AudioEngine::Default().listenerPaused();
}

}  // namespace platform
