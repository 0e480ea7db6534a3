/*
 * Keeps a state byte and up to three translucent colours for each framebuffer pixel, so that a
 * drawing's blends can be replayed over another world. Resize must come first, as the other calls
 * index the arrays unchecked.
 */
#include "platform/ui/blend_record.h"

#include <algorithm>

namespace platform::ui_detail {

void BlendRecord::Resize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    const auto pixels = static_cast<std::size_t>(width) * height;
    state_.assign(pixels, 0);
    colours_.assign(pixels * kMostBlends, Color32{});
}

void BlendRecord::Store(std::size_t first, int count) {
    std::fill_n(state_.begin() + static_cast<std::ptrdiff_t>(first), count, kFixed);
}

void BlendRecord::Blend(std::size_t first, int count, Color32 colour) {
    if (colour.a == 0) {
        return;
    }
    if (colour.a == 255) {
        Store(first, count);
        return;
    }
    for (std::size_t at = first; at < first + static_cast<std::size_t>(count); ++at) {
        std::uint8_t& n = state_[at];
        // After three blends n is 3, so a fourth makes the pixel mixed and Chain stops returning
        // its colours.
        if (n < kMostBlends) {
            colours_[at * kMostBlends + n] = colour;
            ++n;
        } else if (n == kMostBlends) {
            n = kMixed;
        }
        // A fixed pixel stays fixed: a blend over a known colour gives a known colour.
    }
}

// Clears only the states, since a count of 0 already hides old colours. The area must lie inside
// the record.
void BlendRecord::Forget(RectInt area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::fill_n(state_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + area.x, area.width,
                    std::uint8_t{0});
    }
}

}  // namespace platform::ui_detail
