#pragma once

#include "platform/framebuffer.h"
#include "platform/math.h"

namespace platform {

class Sprite;

namespace ui_detail {
class BlendRecord;
}

/// How an image shows only part of itself.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// One image to draw: a rectangle in framebuffer pixels, a colour (alpha included) and
/// optionally a sprite stretched over it, cut by a fill or drawn nine-sliced.
struct ImageDraw {
    RectInt rect;
    Color32 colour{255, 255, 255, 255};
    const Sprite* sprite = nullptr;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom,
    /// 1 from the top. Radial: 0 starts at the bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Nine-slice borders in sprite pixels (left, bottom, right, top); all zero draws the
    /// sprite stretched. Corners keep `sliceScale` framebuffer pixels per sprite pixel.
    int sliceLeft = 0;
    int sliceBottom = 0;
    int sliceRight = 0;
    int sliceTop = 0;
    int sliceScale = 1;
};

/// Draws interface primitives into a framebuffer with straight-alpha blending, clipped to
/// a rectangle. Everything lands on whole pixels.
class UiPainter {
public:
    explicit UiPainter(Framebuffer& target);
    /// Draws nothing into `target` (which gives only the size): notes instead in `record`,
    /// sized like it, what every pixel is made of. The toolkit's kept layers ask this.
    UiPainter(Framebuffer& target, ui_detail::BlendRecord& record);

    Framebuffer& target() { return target_; }
    /// Limits drawing to `clip` (framebuffer pixels) within the framebuffer and the limit.
    void SetClip(RectInt clip);
    /// Confines every later clip to `limit`, so that drawing changes nothing outside it (the
    /// stage redraws only part of an interface this way).
    void SetLimit(RectInt limit);
    RectInt clip() const { return clip_; }
    /// The whole framebuffer.
    RectInt Bounds() const { return {0, 0, target_.Width(), target_.Height()}; }

    /// Blends `colour` (its alpha as coverage) over every pixel of `rect`.
    void FillRect(RectInt rect, Color32 colour);
    /// A frame of `thickness` pixels just inside `rect`.
    void StrokeRect(RectInt rect, int thickness, Color32 colour);
    /// Blends one pixel, if inside the clip.
    void BlendPixel(int x, int y, Color32 colour);
    void DrawImage(const ImageDraw& image);
    /// Draws `image` (its sprite stretched, or its colour; fills and slices are not applied)
    /// turned by `degrees` counter-clockwise around `pivot` (framebuffer pixels).
    void DrawImageRotated(const ImageDraw& image, Vec2 pivot, float degrees);

    /// The overlap of two rectangles (empty rectangles have zero width or height).
    static RectInt Intersect(RectInt a, RectInt b);
    /// A rectangle holding every pixel drawn so far (empty when none was).
    RectInt touched() const { return touched_; }

private:
    void DrawSpriteRegion(const Sprite& sprite, RectInt dest, RectInt source, RectInt clip,
                          Color32 tint);
    void Touch(RectInt area);
    /// Every pixel the painter changes goes through these two while it records.
    void Blend(Color32* first, int count, Color32 colour);
    void BlendOne(Color32& pixel, Color32 colour);
    std::size_t OffsetOf(const Color32* pixel) const {
        return static_cast<std::size_t>(pixel - target_.Pixels().data());
    }

    Framebuffer& target_;
    ui_detail::BlendRecord* record_ = nullptr;

    RectInt clip_;
    RectInt limit_;
    RectInt touched_;
};

/// Blends `src` over `dst`, `src.a` as coverage; the framebuffer stays opaque.
inline void BlendOver(Color32& dst, Color32 src) {
    const unsigned a = src.a;
    if (a == 255) {
        dst = {src.r, src.g, src.b, 255};
        return;
    }
    if (a == 0) {
        return;
    }
    const unsigned inv = 255 - a;
    dst.r = static_cast<std::uint8_t>((src.r * a + dst.r * inv + 127) / 255);
    dst.g = static_cast<std::uint8_t>((src.g * a + dst.g * inv + 127) / 255);
    dst.b = static_cast<std::uint8_t>((src.b * a + dst.b * inv + 127) / 255);
    dst.a = 255;
}

}  // namespace platform
