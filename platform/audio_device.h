#pragma once

#include <string>

namespace platform {

class AudioEngine;

/// A sound output. Most outputs pull mixed blocks by calling `AudioEngine::Render` on a thread of
/// their own; outputs fed from the main loop do their work in `Pump`, which the engine calls once
/// per frame on the game thread.
class AudioDevice {
public:
    AudioDevice() = default;
    /// A device destroyed while open leaves its engine's output closed (the frame drives the
    /// mixer again). Derived devices must stop calling Render in their own destructor.
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Starts the output. On failure returns false and says why in `error`; the engine then runs
    /// silent.
    virtual bool Open(AudioEngine& engine, std::string& error) = 0;
    /// Stops the output; once it returns, `Render` is no longer being called. Safe when not open.
    virtual void Close() = 0;
    /// Called once per frame on the game thread while the output is open.
    virtual void Pump() {}
    /// Stops asking for sound while the application is in the background (true) and starts
    /// again (false): a hidden game mixes nothing. Outputs fed from the frame stop by themselves.
    virtual void SetPaused(bool) {}

private:
    friend class AudioEngine;
    AudioEngine* openOn_ = nullptr;
};

}  // namespace platform
