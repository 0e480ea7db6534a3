#include "platform/backend/desktop/present_gate.h"

#include <SDL.h>

namespace platform {

bool PresentGate::MayLosePicture(std::uint8_t windowEvent) {
    switch (windowEvent) {
        // The pointer crossing the edge, keyboard focus leaving, the close button, a hit test
        // and an offer of focus: none of them touches what the window shows.
        case SDL_WINDOWEVENT_NONE:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_CLOSE:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
        case SDL_WINDOWEVENT_HIT_TEST:
            return false;
        // Shown, exposed, moved, resized, size changed, minimised, maximised, restored, focus
        // gained (some window managers drop a backing store with focus), a new colour profile or
        // display, and whatever later SDL versions add.
        default:
            return true;
    }
}

bool PresentGate::MayLosePictureOnEvent(std::uint32_t eventType) {
    switch (eventType) {
        // A display turned, plugged in or out; the app back in front; the graphics stack reset.
        case SDL_DISPLAYEVENT:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return true;
        default:
            return false;
    }
}

void PresentGate::Note(const SDL_Event& event) {
    const bool lost = event.type == SDL_WINDOWEVENT ? MayLosePicture(event.window.event)
                                                    : MayLosePictureOnEvent(event.type);
    if (lost)
        stale_ = true;
}

}  // namespace platform
