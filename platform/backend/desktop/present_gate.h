#pragma once

#include <cstdint>

union SDL_Event;

namespace platform {

/// Decides, frame by frame, whether the desktop window needs the picture again. A frame that
/// left the framebuffer exactly as the one before is not copied into the window nor shown, so a
/// still screen costs next to nothing; but the window's own pixels are the platform's to lose
/// (covered and uncovered, resized, moved to another display, restored from an icon), and after
/// any event that might have cost them the next frame is shown whatever it holds. Events it does
/// not know count as such: a present too many costs a fraction of a millisecond, one too few
/// leaves a black or torn window until something moves.
class PresentGate {
public:
    /// Takes note of one SDL event, from either of the host's event loops.
    void Note(const SDL_Event& event);
    /// The next frame is shown whatever it holds (the first frame, the window back from hidden).
    void Invalidate() { stale_ = true; }

    /// True when this frame must be copied into the window and shown: the picture changed (or
    /// may have), or the window may no longer hold what was shown last.
    bool ShouldPresent(bool pictureUnchanged) const { return stale_ || !pictureUnchanged; }
    /// The outcome of a present asked for by ShouldPresent: once it worked the window holds the
    /// picture; a failed one is tried again on the next frame.
    void Presented(bool shown) { stale_ = !shown; }

    /// Whether an SDL window event (SDL_WINDOWEVENT_*) may have changed the window's pixels.
    static bool MayLosePicture(std::uint8_t windowEvent);
    /// Whether an SDL event of this type (not SDL_WINDOWEVENT) may have.
    static bool MayLosePictureOnEvent(std::uint32_t eventType);

private:
    bool stale_ = true;
};

}  // namespace platform
