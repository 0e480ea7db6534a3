#include "platform/host.h"
#include "platform/input.h"

namespace platform {

int RunHeadless(const HostConfig& config, const HostCallbacks& callbacks) {
    for (int frame = 0; config.maxFrames < 0 || frame < config.maxFrames; ++frame) {
        const bool keepGoing = callbacks.frame(config.fixedFrameTime, frame);
        Input::EndFrame();
        if (!keepGoing)
            break;
    }
    if (callbacks.quitting)
        callbacks.quitting();
    return 0;
}

}  // namespace platform
