#pragma once

#include <memory>
#include <string>

#include "platform/framebuffer.h"

namespace app {

/// The engine's per-frame services for one run, plugged into the frame loop in its fixed order:
/// physics, tweens, cameras, the world render, the interface, the audio mix. Destroying it takes
/// them out again.
class EngineServices {
public:
    struct Config {
        platform::Framebuffer* framebuffer = nullptr;
        /// Open no sound device (headless runs never do).
        bool mute = false;
        /// Record the mix into this WAV file ("" for none).
        std::string audioOutPath;
    };

    EngineServices();
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    /// Starts the services (the assets are already checked and loaded); on failure prints one
    /// line and returns false.
    bool Start(const Config& config);
    /// Closes the sound output and completes a recording; false when the recording failed.
    bool Finish();

private:
    struct Stages;
    std::unique_ptr<Stages> stages_;
};

/// Where the authored assets live when --assets does not say: the "assets" folder beside the
/// executable in an installed copy, else the source tree's assets/ (the browser build packs
/// them as /assets).
std::string DefaultAssetFolder();

}  // namespace app
