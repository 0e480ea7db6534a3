#pragma once

#include <SDL.h>

#include <string>

#include "platform/audio_device.h"

namespace platform {

/// Desktop sound output: an SDL2 audio device (float32, stereo, 48 kHz) whose callback thread
/// pulls blocks from the engine. Starts and stops SDL's audio subsystem on its own, so it works
/// whatever else of SDL the backend has started.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(AudioEngine& engine, std::string& error) override;
    void Close() override;
    void SetPaused(bool paused) override;

    bool isOpen() const { return device_ != 0; }
    /// Frames SDL asks for at a time, once open.
    int bufferFrames() const { return bufferFrames_; }

private:
    // Open itself, while the sound library's own messages are held back.
    bool OpenDevice(AudioEngine& engine, std::string& error);
    static void Callback(void* user, Uint8* stream, int length);

    AudioEngine* engine_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace platform
