#include "platform/backend/desktop/sdl_audio_device.h"

#include <cstdio>
#include <span>

#include "platform/audio_clip.h"
#include "platform/audio_engine.h"
#include "platform/backend/desktop/stderr_capture.h"

namespace platform {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(AudioEngine& engine, std::string& error) {
    if (device_ != 0)
        return true;
    // Without a sound card the sound library prints a page of probing errors; the one line that
    // matters is the caller's. When a device does open, what was printed is passed on.
    StderrCapture probing;
    const bool opened = OpenDevice(engine, error);
    const std::string printed = probing.Release();
    if (opened && !printed.empty())
        std::fputs(printed.c_str(), stderr);
    return opened;
}

bool SdlAudioDevice::OpenDevice(AudioEngine& engine, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 10 ms: short enough for effects to feel immediate, long enough not to underrun.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    engine_ = &engine;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        engine_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = obtained.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ == 0)
        return;
    // Returns once the callback thread has finished, so the engine is no longer touched.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    engine_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<std::size_t>(length) / sizeof(float));
    self->engine_->Render(out);
}

}  // namespace platform
