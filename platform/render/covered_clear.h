#pragma once

// The frame's clear, left out where opaque art will be drawn anyway. Private to the renderer
// and its tests.

#include <span>

#include "platform/framebuffer.h"
#include "platform/math.h"

namespace platform::render_detail {

/// Sets every pixel of `target` to `colour` except those inside `covers` (rectangles inside the
/// target, which the caller will overwrite whole). Whole uncovered rows are filled in one store
/// run; the framebuffer is left as the caller will find it after drawing the covers.
void ClearUncovered(Framebuffer& target, Color32 colour, std::span<const RectInt> covers);

}  // namespace platform::render_detail
