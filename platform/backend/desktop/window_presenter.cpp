/*
 * Shows a software-drawn framebuffer in an SDL window, enlarged by a whole number and centred
 * between black bars. Present fetches the window surface and has Layout recompute scale and
 * offsets when Holds finds that the surface or the picture size changed. It then works row by row:
 * ConvertRow reorders the channels, ExpandRow widens the row, and the result is copied downward.
 * Surfaces without 4 bytes per pixel go through SDL's scaled blit instead. ToFramebuffer inverts
 * the stored layout, so pointer positions match the picture as last laid out.
 */
#include "platform/backend/desktop/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace platform {

// Source alpha is dropped and `fill` supplies the bits outside the colour channels. With shifts
// 16, 8, 0 and fill 0xff000000, p = 0x80302010 (red 0x10 in the low byte) becomes 0xff102030.
void ConvertRow(const Color32* from, int count, int redShift, int greenShift, int blueShift,
                std::uint32_t fill, std::uint32_t* to) {
    // Plain lane arithmetic with the same shifts for every pixel: the compiler turns it into
    // vector code whatever the window's channel order.
    for (int i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, &from[i], sizeof p);
        to[i] = ((p & 0xffu) << redShift) | (((p >> 8) & 0xffu) << greenShift) |
                (((p >> 16) & 0xffu) << blueShift) | fill;
    }
}

namespace {

// A scale fixed at compile time gives the inner loop a constant length. `out` needs room for count
// * Scale pixels.
template <int Scale>
void Expand(const std::uint32_t* in, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < Scale; ++k) {
            out[i * Scale + k] = in[i];
        }
    }
}

}  // namespace

// `in` and `out` must not overlap. Scales above 4 take the general loop with the same result:
// pixels a, b at scale 5 become aaaaabbbbb.
void ExpandRow(const std::uint32_t* in, int count, int scale, std::uint32_t* out) {
    switch (scale) {
        case 1:
            std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof *out);
            return;
        case 2:
            Expand<2>(in, count, out);
            return;
        case 3:
            Expand<3>(in, count, out);
            return;
        case 4:
            Expand<4>(in, count, out);
            return;
        default:
            for (int i = 0; i < count; ++i) {
                std::fill(out + i * scale, out + (i + 1) * scale, in[i]);
            }
            return;
    }
}

// Must run before the first SDL_GetWindowSurface on this window, or the hint comes too late.
WindowPresenter::WindowPresenter(SDL_Window* window) : window_(window) {
    // The window's own pixels, not a GPU texture behind them: read when the surface is first
    // made. The environment can still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

void WindowPresenter::Layout(SDL_Surface& surface, int width, int height) {
    surface_ = &surface;
    surfaceWidth_ = surface.w;
    surfaceHeight_ = surface.h;
    surfaceFormat_ = surface.format->format;
    pictureWidth_ = width;
    pictureHeight_ = height;
    // A 180x320 picture on a 1000x700 surface gets min(5, 2) = 2, hence offsets 320 and 30. On a
    // surface 100 wide the scale stays 1 and offsetX_ is -40, which marks a cut picture.
    scale_ = std::max(1, std::min(surface.w / width, surface.h / height));
    offsetX_ = (surface.w - width * scale_) / 2;
    offsetY_ = (surface.h - height * scale_) / 2;
    // Paints the bars. Present later writes only the picture's area, so they are cleared just when
    // the layout changes.
    SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
}

bool WindowPresenter::Present(const Framebuffer& picture) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Layout divides by the picture's size, so an empty picture has to be turned away here.
    if (surface == nullptr || picture.Width() < 1 || picture.Height() < 1) {
        // Logged once, since a false result makes the host's gate ask again on the next frame.
        if (!warned_) {
            Logger::LogError(std::string("[Desktop] no window surface to draw into: ") +
                             SDL_GetError());
            warned_ = true;
        }
        return false;
    }
    if (!Holds(*surface, picture))
        Layout(*surface, picture.Width(), picture.Height());
    const SDL_PixelFormat& format = *surface->format;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    // A window smaller than the picture shows its middle (scale 1, cut at the edges).
    const int visibleWidth = std::min(picture.Width(), surface->w / scale_);
    const int visibleHeight = std::min(picture.Height(), surface->h / scale_);
    // 180 columns on a surface 100 wide: 100 are visible, starting at column 40, the same 40 that
    // ToFramebuffer adds back through the negative offset.
    const int fromX = (picture.Width() - visibleWidth) / 2;
    const int fromY = (picture.Height() - visibleHeight) / 2;
    const int x = std::max(0, offsetX_);
    const int y = std::max(0, offsetY_);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    if (format.BytesPerPixel == 4) {
        // Sets every bit that belongs to no colour channel, so an alpha byte, if there is one,
        // reads as opaque.
        const std::uint32_t fill = ~(format.Rmask | format.Gmask | format.Bmask);
        for (int row = 0; row < visibleHeight; ++row) {
            // The pitch counts bytes and may exceed the visible row, so the row is found in bytes
            // before the cast to pixels.
            auto* first = reinterpret_cast<std::uint32_t*>(
                              base + static_cast<std::size_t>(y + row * scale_) * surface->pitch) +
                          x;
            if (scale_ == 1) {
                ConvertRow(&picture.At(fromX, fromY + row), visibleWidth, format.Rshift,
                           format.Gshift, format.Bshift, fill, first);
            } else {
                // Converting into a buffer first means each source pixel is converted once,
                // whatever the scale.
                row_.resize(static_cast<std::size_t>(visibleWidth));
                ConvertRow(&picture.At(fromX, fromY + row), visibleWidth, format.Rshift,
                           format.Gshift, format.Bshift, fill, row_.data());
                ExpandRow(row_.data(), visibleWidth, scale_, first);
            }
            // The other rows of a scaled pixel repeat the one just written.
            for (int again = 1; again < scale_; ++again) {
                std::memcpy(
                    base + static_cast<std::size_t>(y + row * scale_ + again) * surface->pitch +
                        x * 4,
                    first, static_cast<std::size_t>(visibleWidth) * scale_ * 4);
            }
        }
    } else {
        // Rare 16- and 24-bit displays: SDL converts and scales, slower but shown all the same.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Color32*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
            picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (source != nullptr) {
            // Negative offsets are fine here: SDL clips the blit to the surface.
            SDL_Rect to{offsetX_, offsetY_, picture.Width() * scale_, picture.Height() * scale_};
            // SDL must not blit to a locked surface.
            if (SDL_MUSTLOCK(surface))
                SDL_UnlockSurface(surface);
            SDL_BlitScaled(source, nullptr, surface, &to);
            // Frees only the wrapper; the pixels still belong to the picture.
            SDL_FreeSurface(source);
            return SDL_UpdateWindowSurface(window_) == 0;
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window_) == 0;
}

// True means the layout still fits, not that the pixels are equal; the host combines it with
// pictureUnchanged.
bool WindowPresenter::Holds(const Framebuffer& picture) const {
    // SDL hands out the same surface until the window's size changes; asking costs a lookup.
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface != nullptr && Holds(*surface, picture);
}

bool WindowPresenter::Holds(const SDL_Surface& surface, const Framebuffer& picture) const {
    // Size and format are compared too, because a new surface may reuse the old one's address.
    return &surface == surface_ && surface.w == surfaceWidth_ && surface.h == surfaceHeight_ &&
           surface.format->format == surfaceFormat_ && picture.Width() == pictureWidth_ &&
           picture.Height() == pictureHeight_;
}

// On a 500x350 window with a 1000x700 surface, scale 2 and offsets 320 and 30, the point (250,
// 175) gives (90, 160). Results are not clamped: a point in the bars falls outside the picture.
Vec2 WindowPresenter::ToFramebuffer(int windowX, int windowY) const {
    // High-density displays give the surface more pixels than the window has coordinates.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float densityX =
        windowWidth > 0 && surfaceWidth_ > 0 ? static_cast<float>(surfaceWidth_) / windowWidth : 1;
    const float densityY = windowHeight > 0 && surfaceHeight_ > 0
                               ? static_cast<float>(surfaceHeight_) / windowHeight
                               : 1;
    return {(windowX * densityX - static_cast<float>(offsetX_)) / static_cast<float>(scale_),
            (windowY * densityY - static_cast<float>(offsetY_)) / static_cast<float>(scale_)};
}

}  // namespace platform
