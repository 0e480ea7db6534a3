#pragma once

#include <vector>

#include "platform/framebuffer.h"

namespace platform {

/// Which rows of the framebuffer changed since the picture last shown, so that a present can
/// skip a frame that changed nothing (the page or window then repaints nothing) and send only
/// the band of rows that did change. Keeps its own copy of the last picture: a frame's renderer
/// redraws everything, so only the pixels tell whether anything moved.
class PictureChanges {
public:
    /// Rows `top` to `top + count - 1`; empty when nothing changed.
    struct Rows {
        int top = 0;
        int count = 0;

        bool empty() const { return count == 0; }
        bool operator==(const Rows&) const = default;
    };

    /// The smallest band of rows outside which `picture` equals the last picture given (every
    /// row the first time, after a change of size and after Forget), and takes `picture` as the
    /// one now shown.
    Rows Update(const Framebuffer& picture);

    /// The next Update reports every row: what was shown may be gone (a page brought back, a
    /// canvas cleared by the browser).
    void Forget() { shown_.clear(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> shown_;
};

}  // namespace platform
