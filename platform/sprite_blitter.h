#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/math.h"
#include "platform/sprite_sheet.h"

namespace platform {

/// How one sprite lands on the framebuffer. Positions are framebuffer pixels (x right,
/// y down); the sprite's pivot lands on `position`, rounded to a whole pixel so that art
/// never shimmers between pixels.
struct SpriteDraw {
    Vec2 position;
    /// Framebuffer pixels per sprite pixel on each axis; a negative factor mirrors.
    Vec2 scale{1.0f, 1.0f};
    /// Degrees counter-clockwise as seen on screen. Non-zero angles take a slower path that
    /// ignores the wave.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    /// Multiplies every pixel (alpha included).
    Color tint = Color::White();
    float alpha = 1.0f;
    /// 0 draws the art as is, 1 draws it pure white; in between blends towards white.
    float flash = 0.0f;
    /// Rows sway sideways by up to this many sprite pixels, more the higher they sit above
    /// the sprite's bottom edge (which stays put).
    float waveAmplitude = 0.0f;
    /// Phase of the sway in radians (the caller advances it with time).
    float wavePhase = 0.0f;
};

/// Shaded pixels kept between draws, so that a renderer whose sprite, tint and flash stay the
/// same does not shade its art again every frame. One per renderer.
struct ShadeCache {
    std::uint64_t spriteId = 0;
    std::uint64_t key = 0;
    std::vector<Color32> pixels;
};

/// Draws `sprite` with nearest sampling and "over" blending, clipped to the framebuffer.
/// Channel products round to nearest: out = round(s*a/255) + round(d*(255-a)/255), where a
/// is the pixel's alpha times the tint's and the draw's.
void DrawSprite(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw,
                ShadeCache* cache = nullptr);

/// Blends a solid rectangle (framebuffer pixels, upper-left origin) over the target, clipped.
void FillRect(Framebuffer& target, RectInt rect, Color32 colour);

/// The blend used everywhere: `src` over `dst` with src's alpha.
Color32 BlendOver(Color32 dst, Color32 src);

}  // namespace platform
