#pragma once

#include <deque>

#include "platform/math.h"

namespace platform {

/// Taps made by code rather than a finger (input scripts, the browser's test hook): each one
/// presses the pointer on one frame and lifts it on the next, at the same place, so the
/// interface sees an ordinary press and click. Taps asked for meanwhile wait their turn.
class PointerTaps {
public:
    /// Queues a tap at a framebuffer point (origin top left).
    void Queue(Vec2 framebufferPoint);
    /// Feeds the pointer for the coming frame: lifts the tap pressed on the frame before, or
    /// presses the next queued one. Call once per frame, before the frame runs.
    void BeforeFrame();
    /// A tap is pressed or waiting.
    bool busy() const { return pressed_ || !queued_.empty(); }

private:
    std::deque<Vec2> queued_;
    Vec2 pressedAt_;
    bool pressed_ = false;
};

}  // namespace platform
