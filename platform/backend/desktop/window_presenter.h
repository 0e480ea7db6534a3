#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/math.h"

struct SDL_Window;
struct SDL_Surface;

namespace platform {

/// Shows the framebuffer in an SDL window with one copy: each pixel is converted to the window
/// surface's own format and written straight into it, scaled by the largest whole number that
/// fits and centred between black bands, and the surface is shown. No renderer, no texture to
/// upload and then copy again scaled.
class WindowPresenter {
public:
    explicit WindowPresenter(SDL_Window* window);
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    /// Copies `picture` into the window and shows it; false (with SDL's error logged once) when
    /// the window has no surface to draw into.
    bool Present(const Framebuffer& picture);

    /// True when the window still has the surface, of the same size and pixel format, that the
    /// last present drew `picture`'s size into: a resized or re-created surface holds nothing of
    /// it.
    bool Holds(const Framebuffer& picture) const;

    /// A point in window coordinates (as mouse events give them) as framebuffer pixels, under
    /// the scale and bands of the last present.
    Vec2 ToFramebuffer(int windowX, int windowY) const;

    /// Whole-number scale and the picture's top-left corner in surface pixels, as last laid out.
    int scale() const { return scale_; }
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }

private:
    /// Works out the scale and bands for this surface and picture, and blacks out the surface
    /// (the bands are never drawn again until the next change).
    void Layout(SDL_Surface& surface, int width, int height);
    /// Whether `surface` is the one laid out, and for `picture`'s size.
    bool Holds(const SDL_Surface& surface, const Framebuffer& picture) const;

    SDL_Window* window_;
    // What the layout was made for: a resized window gets a new surface.
    const SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    std::uint32_t surfaceFormat_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int scale_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool warned_ = false;
    // One converted row before it is widened by the scale.
    std::vector<std::uint32_t> row_;
};

/// Converts `count` framebuffer pixels (r, g, b, a bytes) into 32-bit pixels with the given
/// channel shifts; `fill` is ORed into every pixel (the format's alpha or padding bits). Used by
/// WindowPresenter; public for its tests.
void ConvertRow(const Color32* from, int count, int redShift, int greenShift, int blueShift,
                std::uint32_t fill, std::uint32_t* to);
/// Writes each of `count` pixels `scale` times side by side.
void ExpandRow(const std::uint32_t* in, int count, int scale, std::uint32_t* out);

}  // namespace platform
