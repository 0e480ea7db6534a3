#include "platform/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace platform {

ScreenFit ScreenFit::For(int width, int height) {
    const std::int64_t w = std::max(1, width);
    const std::int64_t h = std::max(1, height);
    ScreenFit fit;
    fit.screenWidth = static_cast<int>(w);
    fit.screenHeight = static_cast<int>(h);
    // Compared in integers so that an exact 9:16 or 9:20 screen lands on the exact end.
    if (h * kFramebufferWidth < w * kMinFramebufferHeight) {
        // Wider than 9:16: full height, bands at the sides.
        fit.framebufferHeight = kMinFramebufferHeight;
        fit.screenWidth = static_cast<int>(std::max<std::int64_t>(
            1, (h * kFramebufferWidth + kMinFramebufferHeight / 2) / kMinFramebufferHeight));
    } else if (h * kFramebufferWidth > w * kMaxFramebufferHeight) {
        // Taller than 9:20: full width, bands above and below.
        fit.framebufferHeight = kMaxFramebufferHeight;
        fit.screenHeight = static_cast<int>(std::max<std::int64_t>(
            1, (w * kMaxFramebufferHeight + kFramebufferWidth / 2) / kFramebufferWidth));
    } else {
        fit.framebufferHeight = static_cast<int>(std::clamp<std::int64_t>(
            (h * kFramebufferWidth + w / 2) / w, kMinFramebufferHeight, kMaxFramebufferHeight));
    }
    return fit;
}

}  // namespace platform
