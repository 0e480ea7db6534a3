#include "platform/pointer_taps.h"

#include "platform/input.h"

namespace platform {

void PointerTaps::Queue(Vec2 framebufferPoint) {
    queued_.push_back(framebufferPoint);
}

void PointerTaps::BeforeFrame() {
    // A lift and the next press on the same frame would reach the interface as one event at the
    // second place: a frame with the finger up lies between two taps.
    if (pressed_) {
        Input::SetPointer(pressedAt_, false);
        pressed_ = false;
        return;
    }
    if (queued_.empty())
        return;
    pressedAt_ = queued_.front();
    queued_.pop_front();
    Input::SetPointer(pressedAt_, true);
    pressed_ = true;
}

}  // namespace platform
