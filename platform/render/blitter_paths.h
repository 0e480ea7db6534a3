#pragma once

// The blitter's general path on its own, for the tests that hold the fast paths (row copies at
// whole-number scales, repeated rows, gathered art) to the same pixels, and what a draw hides
// beneath it, for the renderer's clear. Private to the renderer and its tests.

#include "platform/framebuffer.h"
#include "platform/sprite_blitter.h"

namespace platform::render_detail {

/// DrawSprite with every pixel gathered through the column table, no shade cache.
void DrawSpriteGeneralPath(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw);

/// The rectangle of `target` that `draw` overwrites with its own opaque pixels whatever lies
/// beneath (unshaded opaque art, unrotated, not waving), clipped; empty when there is none.
/// What is drawn there before it cannot show.
RectInt OpaqueCover(const Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw);

}  // namespace platform::render_detail
