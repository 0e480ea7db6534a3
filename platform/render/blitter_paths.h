#pragma once

// The blitter's general path on its own, for the tests that hold the fast paths (row copies at
// whole-number scales, repeated rows) to the same pixels. Private to the renderer and its tests.

#include "platform/framebuffer.h"
#include "platform/sprite_blitter.h"

namespace platform::render_detail {

/// DrawSprite with every pixel gathered through the column table, no shade cache.
void DrawSpriteGeneralPath(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw);

}  // namespace platform::render_detail
