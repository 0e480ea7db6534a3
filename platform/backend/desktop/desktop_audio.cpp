/*
 * Supplies the SDL sound device, still unopened, as the platform's AudioDevice.
 */
#include <memory>

#include "platform/backend/desktop/sdl_audio_device.h"
#include "platform/host.h"

namespace platform {

std::unique_ptr<AudioDevice> CreateAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace platform
