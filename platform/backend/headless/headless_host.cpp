/*
 * Runs the game's frame callback with a fixed time step and no waiting between frames, and creates
 * uniquely named temporary data folders.
 */
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/input.h"

namespace platform {

int RunHeadless(const HostConfig& config, const HostCallbacks& callbacks) {
    // A negative maxFrames sets no limit; a frame that returns false still completes its input and
    // presented steps.
    for (int frame = 0; config.maxFrames < 0 || frame < config.maxFrames; ++frame) {
        const bool keepGoing = callbacks.frame(config.fixedFrameTime, frame);
        Input::EndFrame();
        if (callbacks.presented)
            callbacks.presented(0.0);
        if (!keepGoing)
            break;
    }
    if (callbacks.quitting)
        callbacks.quitting();
    return 0;
}

}  // namespace platform

namespace platform {

std::string TemporaryDataFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tilerun-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

}  // namespace platform
