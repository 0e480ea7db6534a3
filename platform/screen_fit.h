#pragma once

namespace platform {

/// How a screen of any shape is filled. The framebuffer keeps 360 pixels of width and takes its
/// height from the screen's aspect, from 640 (9:16) to 800 (9:20), so a tall phone shows more
/// of the world instead of bands. A screen wider than 9:16 or taller than 9:20 shows the nearest
/// of those shapes with bands beside or above and below it.
struct ScreenFit {
    static constexpr int kFramebufferWidth = 360;
    static constexpr int kMinFramebufferHeight = 640;
    static constexpr int kMaxFramebufferHeight = 800;

    int framebufferWidth = kFramebufferWidth;
    int framebufferHeight = kMinFramebufferHeight;
    /// The part of the screen the framebuffer covers, in screen pixels: what the game reports
    /// as its `Screen`.
    int screenWidth = 1080;
    int screenHeight = 1920;

    /// The fit for a screen of `width` x `height` pixels; sizes below 1 count as 1.
    static ScreenFit For(int width, int height);
};

}  // namespace platform
