#pragma once

#include <span>

#include "platform/framebuffer.h"

namespace platform {

/// Lets a frame that comes out exactly as the last one leave the framebuffer as it is. The
/// renderer, finding the world the same as the kept one, leaves it out while the framebuffer
/// still holds the last finished frame; the interface then either finds every part unchanged
/// (the frame is done, and unchanged) or puts the world back before it draws. Only the render
/// slot writes into the framebuffer between frames, so a finished frame stays there intact.
class StillFrame {
public:
    /// Called by the renderer with the world pixels it would copy into `target`. True when they
    /// were left out (the framebuffer holds the last finished frame); else the caller copies.
    static bool LeaveWorld(const Framebuffer& target, std::span<const Color32> world);
    /// Called by the renderer on any frame it draws into `target`: nothing of the last is left.
    static void WorldDrawn(const Framebuffer& target);
    /// True when this frame's world was left out of `target`.
    static bool WorldLeft(const Framebuffer& target);
    /// Copies the world left out of `target` back into it (nothing when none was left out).
    static void PutBackWorld(Framebuffer& target);
    /// The interface finished the frame in `target`; `unchanged` when it left it as it was.
    static void Finished(const Framebuffer& target, bool unchanged);
    /// True when the last frame left the framebuffer exactly as the one before.
    static bool Unchanged();
    /// Forgets the finished frame: the next one is drawn whole.
    static void Forget();
};

}  // namespace platform
