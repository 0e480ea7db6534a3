#pragma once

// The blitter's general path on its own, for the tests that hold the fast paths (row copies at
// whole-number scales, repeated rows, gathered art) to the same pixels, and what a draw does to
// the framebuffer as a whole (nothing at all, or hiding what lies beneath), for the renderer.
// Private to the renderer and its tests.

#include "platform/framebuffer.h"
#include "platform/sprite_blitter.h"

namespace platform::render_detail {

/// DrawSprite with every pixel gathered through the column table, no shade cache.
void DrawSpriteGeneralPath(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw);

/// What a draw does to `target` as a whole, worked out without drawing.
struct Footprint {
    /// True only when the draw leaves every pixel of `target` as it was (off the framebuffer,
    /// invisible or undrawable numbers), so it can be left out. Art that cannot cover anything
    /// is only tested roughly: a draw just off an edge may still be called not empty.
    bool empty = false;
    /// A rectangle of `target` the draw overwrites with its own opaque pixels whatever lies
    /// beneath (unfaded, unrotated and not waving: all of opaque art, the solid rows of the
    /// rest), clipped; empty when there is none. What is drawn there before it cannot show.
    RectInt cover;
};
Footprint FootprintOf(const Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw);

}  // namespace platform::render_detail
