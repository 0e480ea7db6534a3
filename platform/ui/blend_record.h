#pragma once

// What each pixel of a drawing is made of, for the kept layers. Private to the toolkit.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/framebuffer.h"

namespace platform::ui_detail {

/// Blends one translucent colour over `count` pixels, exactly as BlendOver does each.
void BlendRun(Color32* row, int count, Color32 colour);

/// A drawing told pixel by pixel: untouched, fixed (something opaque was written, so whatever
/// came after it no longer depends on the world), or the few translucent colours blended, in
/// order, straight over the world. A pixel of the last kind can be drawn again over any world
/// by blending those colours, with no need to draw the interface again.
class BlendRecord {
public:
    /// More translucent colours than this over the world make a pixel `mixed`.
    static constexpr int kMostBlends = 3;

    /// Sizes the record for a framebuffer and leaves every pixel untouched.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// `colour` blended (or, opaque, written) over `count` pixels from `first`, row-major.
    void Blend(std::size_t first, int count, Color32 colour);
    /// `count` pixels from `first` written opaque.
    void Store(std::size_t first, int count);

    /// The colours blended straight over the world at `at`, in order; empty when the pixel is
    /// untouched, fixed or mixed (`Blended` tells the last two apart from a chain).
    std::span<const Color32> Chain(std::size_t at) const {
        const std::uint8_t n = state_[at];
        return n <= kMostBlends ? std::span<const Color32>(colours_.data() + at * kMostBlends, n)
                                : std::span<const Color32>();
    }
    /// Back to untouched over `area`, ready for the next drawing.
    void Forget(RectInt area);

private:
    static constexpr std::uint8_t kFixed = 254;
    static constexpr std::uint8_t kMixed = 255;
    int width_ = 0;
    int height_ = 0;
    /// Per pixel: how many colours are blended over the world (0 untouched), or kFixed, kMixed.
    std::vector<std::uint8_t> state_;
    /// Per pixel, its colours, kMostBlends places each.
    std::vector<Color32> colours_;
};

}  // namespace platform::ui_detail
