#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <span>
#include <vector>

#include "platform/math.h"

namespace platform {

/// The one RGBA target everything draws into: the world renderer, then the interface on top.
/// Row 0 is the top row of the screen. Backends present it scaled by whole numbers.
class Framebuffer {
public:
    static constexpr int kDefaultWidth = 360;
    static constexpr int kDefaultHeight = 640;

    Framebuffer() : Framebuffer(kDefaultWidth, kDefaultHeight) {}
    Framebuffer(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color32& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color32& At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void Clear(Color32 colour) { Fill(pixels_.data(), pixels_.size(), colour); }

    /// Sets `count` pixels from `first` to `colour`. A 4-byte wmemset is one of the C library's
    /// vectorised fills, with the widest stores the machine has; filling 4-byte structs one at a
    /// time compiles to narrow stores at more than twice the cost.
    static void Fill(Color32* first, std::size_t count, Color32 colour) {
        if constexpr (sizeof(wchar_t) == sizeof(Color32)) {
            wchar_t value;
            std::memcpy(&value, &colour, sizeof value);
            std::wmemset(reinterpret_cast<wchar_t*>(first), value, count);
        } else {
            std::fill(first, first + count, colour);
        }
    }

    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

}  // namespace platform
