#include "platform/ui_painter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/sprite_sheet.h"
#include "platform/ui/blend_record.h"

namespace platform {

namespace {

Color32 Modulate(Color32 pixel, Color32 tint) {
    return {static_cast<std::uint8_t>((pixel.r * tint.r + 127) / 255),
            static_cast<std::uint8_t>((pixel.g * tint.g + 127) / 255),
            static_cast<std::uint8_t>((pixel.b * tint.b + 127) / 255),
            static_cast<std::uint8_t>((pixel.a * tint.a + 127) / 255)};
}

// Angle of a point around the centre of a radial fill, measured from the fill's origin
// in the fill's direction, as a fraction of a full turn in [0, 1).
// atan2 to within about 0.005 radians (a fifth of a pixel at a 40-pixel radius), several
// times cheaper than the library's, which matters once per pixel.
float FastAtan2(float y, float x) {
    const float ax = std::abs(x);
    const float ay = std::abs(y);
    if (ax == 0 && ay == 0) {
        return 0;
    }
    const float pi = std::numbers::pi_v<float>;
    const float t = std::min(ax, ay) / std::max(ax, ay);
    float angle = t * (pi / 4) + 0.273f * t * (1 - t);
    if (ay > ax) {
        angle = pi / 2 - angle;
    }
    if (x < 0) {
        angle = pi - angle;
    }
    return y < 0 ? -angle : angle;
}

float RadialFraction(float dx, float dy, int origin, bool clockwise) {
    // dy grows downwards in framebuffer pixels; flip so that angles read as on screen.
    float angle = FastAtan2(-dy, dx);  // 0 at the right, counter-clockwise positive
    static constexpr float kStart[] = {-0.5f * std::numbers::pi_v<float>, std::numbers::pi_v<float>,
                                       0.5f * std::numbers::pi_v<float>, 0.0f};
    float rel = clockwise ? kStart[origin & 3] - angle : angle - kStart[origin & 3];
    const float turn = 2.0f * std::numbers::pi_v<float>;
    while (rel < 0) {
        rel += turn;
    }
    while (rel >= turn) {
        rel -= turn;
    }
    return rel / turn;
}

}  // namespace

namespace ui_detail {

// Four pixels as bytes, and the same widened to 16 bits a channel (vector types the compiler
// maps onto whatever registers the target has, and onto plain code where it has none).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Wide16 = std::uint16_t __attribute__((vector_size(32)));

// Sets each lane to (v + (v >> 8)) >> 8, which is (v * 257) >> 16 for every 16-bit v: where the
// machine has a high-half multiply that is one instruction a register instead of three.
inline void DivideBy255(Wide16& v) {
#if defined(__SSE2__)
    __m128i halves[2];
    std::memcpy(halves, &v, sizeof v);
    const __m128i by = _mm_set1_epi16(257);
    halves[0] = _mm_mulhi_epu16(halves[0], by);
    halves[1] = _mm_mulhi_epu16(halves[1], by);
    std::memcpy(&v, halves, sizeof v);
#else
    v = (v + (v >> 8)) >> 8;
#endif
}

// Blends one translucent colour over `count` pixels, exactly as BlendOver does each:
// (v + (v >> 8)) >> 8 with v = source * a + dest * (255 - a) + 128 is that division by 255
// rounded, and every step fits 16 bits. Translucent fills cover most of the screen (overlays,
// panels), and pixel art blends long stretches of one colour, so four pixels go at a time.
void BlendRun(Color32* row, int count, Color32 colour) {
    if (colour.a == 0) {
        return;
    }
    if (colour.a == 255) {
        std::fill(row, row + count, Color32{colour.r, colour.g, colour.b, 255});
        return;
    }
    // The edges of pixel art and the sides of a frame come a pixel or two at a time, too few to
    // pay for laying out the constants.
    if (count < 8) {
        for (int i = 0; i < count; ++i) {
            BlendOver(row[i], colour);
        }
        return;
    }
    // Laid out as vectors from the start (a scalar multiplier spills to memory lane by lane).
    const Wide16 inv = Wide16{} + static_cast<std::uint16_t>(255 - colour.a);
    const std::uint16_t r = colour.r;
    const std::uint16_t g = colour.g;
    const std::uint16_t b = colour.b;
    const Wide16 source = {r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b, 0};
    const Wide16 add = source * (Wide16{} + static_cast<std::uint16_t>(colour.a)) + 128;
    // The framebuffer stays opaque: alpha comes out 255 whatever was below.
    constexpr Bytes16 kOpaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const auto blend = [&](Bytes16 below) {
        Wide16 v = __builtin_convertvector(below, Wide16) * inv + add;
        DivideBy255(v);
        return __builtin_convertvector(v, Bytes16) | kOpaque;
    };
    const auto load = [](const Color32* at) {
        Bytes16 block;
        std::memcpy(&block, static_cast<const void*>(at), sizeof block);
        return block;
    };
    const auto store = [](Color32* at, Bytes16 block) {
        std::memcpy(static_cast<void*>(at), &block, sizeof block);
    };
    // The last four pixels are blended from what was there before the loop reaches them, and
    // stored after it: a count that is no multiple of four needs no narrower loads.
    const Bytes16 last = blend(load(row + count - 4));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Bytes16 first = blend(load(row + i));
        const Bytes16 second = blend(load(row + i + 4));
        store(row + i, first);
        store(row + i + 4, second);
    }
    if (i + 4 <= count) {
        store(row + i, blend(load(row + i)));
    }
    store(row + count - 4, last);
}

}  // namespace ui_detail

using ui_detail::BlendRun;

UiPainter::UiPainter(Framebuffer& target) : target_(target), clip_(Bounds()), limit_(Bounds()) {}

UiPainter::UiPainter(Framebuffer& target, ui_detail::BlendRecord& record) : UiPainter(target) {
    record_ = &record;
}

void UiPainter::Blend(Color32* first, int count, Color32 colour) {
    if (record_ != nullptr) {
        record_->Blend(OffsetOf(first), count, colour);
    } else {
        BlendRun(first, count, colour);
    }
}

void UiPainter::BlendOne(Color32& pixel, Color32 colour) {
    if (record_ != nullptr) {
        record_->Blend(OffsetOf(&pixel), 1, colour);
    } else {
        BlendOver(pixel, colour);
    }
}

RectInt UiPainter::Intersect(RectInt a, RectInt b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiPainter::SetClip(RectInt clip) {
    clip_ = Intersect(Intersect(clip, Bounds()), limit_);
}

void UiPainter::Touch(RectInt area) {
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    if (touched_.width <= 0 || touched_.height <= 0) {
        touched_ = area;
        return;
    }
    const int x0 = std::min(touched_.x, area.x);
    const int y0 = std::min(touched_.y, area.y);
    const int x1 = std::max(touched_.x + touched_.width, area.x + area.width);
    const int y1 = std::max(touched_.y + touched_.height, area.y + area.height);
    touched_ = {x0, y0, x1 - x0, y1 - y0};
}

void UiPainter::SetLimit(RectInt limit) {
    limit_ = Intersect(limit, Bounds());
    clip_ = Intersect(clip_, limit_);
}

void UiPainter::FillRect(RectInt rect, Color32 colour) {
    const RectInt r = Intersect(rect, clip_);
    if (r.width <= 0 || r.height <= 0 || colour.a == 0) {
        return;
    }
    Touch(r);
    if (record_ != nullptr) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            record_->Blend(OffsetOf(&target_.At(r.x, y)), r.width, colour);
        }
        return;
    }
    if (colour.a == 255) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            Color32* row = &target_.At(r.x, y);
            const Color32 solid{colour.r, colour.g, colour.b, 255};
            // A library call only pays off past a few stores (glyph pixels are a handful).
            if (r.width >= 32) {
                Framebuffer::Fill(row, static_cast<std::size_t>(r.width), solid);
            } else {
                std::fill(row, row + r.width, solid);
            }
        }
        return;
    }
    for (int y = r.y; y < r.y + r.height; ++y) {
        BlendRun(&target_.At(r.x, y), r.width, colour);
    }
}

void UiPainter::StrokeRect(RectInt rect, int thickness, Color32 colour) {
    const int t = std::min({thickness, rect.width / 2 + 1, rect.height / 2 + 1});
    if (t <= 0) {
        return;
    }
    FillRect({rect.x, rect.y, rect.width, t}, colour);
    FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, colour);
    FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, colour);
    FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, colour);
}

void UiPainter::BlendPixel(int x, int y, Color32 colour) {
    if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.width || y >= clip_.y + clip_.height) {
        return;
    }
    Touch({x, y, 1, 1});
    BlendOne(target_.At(x, y), colour);
}

void UiPainter::DrawSpriteRegion(const Sprite& sprite, RectInt dest, RectInt source, RectInt clip,
                                 Color32 tint) {
    const RectInt r = Intersect(Intersect(dest, clip), clip_);
    if (r.width <= 0 || r.height <= 0 || source.width <= 0 || source.height <= 0) {
        return;
    }
    Touch(r);
    // Nearest sampling at pixel centres, so a sprite drawn at a whole multiple stays crisp. The
    // source column of every destination column is worked out once, not once per row.
    static std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(r.width));
    for (int x = r.x; x < r.x + r.width; ++x) {
        columns[static_cast<std::size_t>(x - r.x)] =
            source.x +
            std::min(source.width - 1, static_cast<int>((x - dest.x + 0.5f) * source.width /
                                                        static_cast<float>(dest.width)));
    }
    // A white tint leaves every pixel as it is; a tint of full alpha leaves opaque pixels
    // opaque, so they replace what is under them as the blend would.
    const bool plain = tint == Color32{255, 255, 255, 255};
    const bool keepsOpaque = tint.a == 255;
    const int* cols = columns.data();
    const int count = r.width;
    // Destination columns [begin, end) of each span of source row `stretchesRow`.
    struct Stretch {
        int begin = 0;
        int end = 0;
        bool opaque = false;
    };
    static std::vector<Stretch> stretches;
    int stretchesRow = -1;
    // Pixel art has few colours, so a tinted sprite modulates the same pixel over and over:
    // the last one is remembered.
    Color32 lastPixel{0, 0, 0, 0};
    Color32 lastTinted = Modulate(lastPixel, tint);
    const auto tinted = [&](Color32 pixel) {
        if (plain) {
            return pixel;
        }
        if (!(pixel == lastPixel)) {
            lastPixel = pixel;
            lastTinted = Modulate(pixel, tint);
        }
        return lastTinted;
    };
    for (int y = r.y; y < r.y + r.height; ++y) {
        const int sy = source.y + std::min(source.height - 1,
                                           static_cast<int>((y - dest.y + 0.5f) * source.height /
                                                            static_cast<float>(dest.height)));
        Color32* row = &target_.At(r.x, y);
        const Color32* srcRow = &sprite.At(0, sy);
        // Columns rise from left to right, so each span of the source row covers one stretch of
        // destination columns; the transparent gaps between spans draw nothing. A sprite
        // stretched tall samples each source row for many rows running, so the stretches of
        // the last source row are kept; they are found by halving, as the stretched middle of
        // a nine-sliced frame is clear and stepping over its hundreds of columns on every row
        // cost more than all the frame's pixels.
        if (sy != stretchesRow) {
            stretchesRow = sy;
            stretches.clear();
            int i = 0;
            for (const SpriteSpan& span : sprite.RowSpans(sy)) {
                if (span.end <= cols[0]) {
                    continue;
                }
                if (span.begin > cols[count - 1]) {
                    break;
                }
                i = static_cast<int>(std::lower_bound(cols + i, cols + count, span.begin) - cols);
                const int end =
                    static_cast<int>(std::lower_bound(cols + i, cols + count, span.end) - cols);
                if (end > i) {
                    stretches.push_back({i, end, span.opaque});
                }
                i = end;
            }
        }
        for (const Stretch& span : stretches) {
            const int i = span.begin;
            const int end = span.end;
            if (span.opaque && keepsOpaque && record_ != nullptr) {
                record_->Store(OffsetOf(row + i), end - i);
            } else if (span.opaque && keepsOpaque) {
                for (int k = i; k < end; ++k) {
                    const Color32 pixel = tinted(srcRow[cols[k]]);
                    row[k] = {pixel.r, pixel.g, pixel.b, 255};
                }
            } else {
                // Neighbouring columns often sample one source pixel, or pixels of one colour.
                for (int k = i; k < end;) {
                    const Color32 pixel = srcRow[cols[k]];
                    int same = k + 1;
                    while (same < end && srcRow[cols[same]] == pixel) {
                        ++same;
                    }
                    if (pixel.a != 0) {
                        Blend(row + k, same - k, tinted(pixel));
                    }
                    k = same;
                }
            }
        }
    }
}

void UiPainter::DrawImage(const ImageDraw& image) {
    const RectInt rect = image.rect;
    if (rect.width <= 0 || rect.height <= 0 || image.colour.a == 0) {
        return;
    }
    const float amount = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) {
        return;
    }

    // Linear fills cut the rectangle; the sprite keeps its place rather than squashing.
    RectInt visible = rect;
    const bool radial = image.filled && image.fillMethod == FillMethod::Radial360 && amount < 1.0f;
    if (image.filled && !radial && amount < 1.0f) {
        if (image.fillMethod == FillMethod::Horizontal) {
            const int w = static_cast<int>(std::lround(rect.width * amount));
            visible.width = w;
            if (image.fillOrigin == 1) {
                visible.x = rect.x + rect.width - w;
            }
        } else {
            const int h = static_cast<int>(std::lround(rect.height * amount));
            visible.height = h;
            if (image.fillOrigin == 0) {
                visible.y = rect.y + rect.height - h;
            }
        }
    }

    if (radial) {
        const RectInt r = Intersect(rect, clip_);
        Touch(r);
        const float cx = rect.x + rect.width * 0.5f;
        const float cy = rect.y + rect.height * 0.5f;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (RadialFraction(x + 0.5f - cx, y + 0.5f - cy, image.fillOrigin,
                                   image.fillClockwise) >= amount) {
                    continue;
                }
                Color32 c = image.colour;
                if (image.sprite != nullptr) {
                    const Sprite& s = *image.sprite;
                    const int sx = std::min(s.width() - 1, (x - rect.x) * s.width() / rect.width);
                    const int sy =
                        std::min(s.height() - 1, (y - rect.y) * s.height() / rect.height);
                    c = Modulate(s.At(sx, sy), image.colour);
                }
                BlendOne(target_.At(x, y), c);
            }
        }
        return;
    }

    if (image.sprite == nullptr || image.sprite->width() == 0 || image.sprite->height() == 0) {
        FillRect(visible, image.colour);
        return;
    }
    const Sprite& s = *image.sprite;
    const bool sliced =
        image.sliceLeft + image.sliceRight + image.sliceTop + image.sliceBottom > 0 &&
        image.sliceLeft + image.sliceRight < s.width() &&
        image.sliceTop + image.sliceBottom < s.height();
    if (!sliced) {
        DrawSpriteRegion(s, rect, {0, 0, s.width(), s.height()}, visible, image.colour);
        return;
    }
    // Nine slices: corners at a fixed pixel scale, edges and centre stretched. Columns
    // and rows are (left border, middle, right border), shrunk when the rect is small.
    const int k = std::max(1, image.sliceScale);
    const int srcX[4] = {0, image.sliceLeft, s.width() - image.sliceRight, s.width()};
    const int srcY[4] = {0, image.sliceTop, s.height() - image.sliceBottom, s.height()};
    const int left = std::min(image.sliceLeft * k, rect.width / 2);
    const int right = std::min(image.sliceRight * k, rect.width - left);
    const int top = std::min(image.sliceTop * k, rect.height / 2);
    const int bottom = std::min(image.sliceBottom * k, rect.height - top);
    const int dstX[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const int dstY[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            DrawSpriteRegion(
                s, {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]},
                {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]},
                visible, image.colour);
        }
    }
}

void UiPainter::DrawImageRotated(const ImageDraw& image, Vec2 pivot, float degrees) {
    const RectInt rect = image.rect;
    if (rect.width <= 0 || rect.height <= 0 || image.colour.a == 0) {
        return;
    }
    // Framebuffer y points down, so a turn that is counter-clockwise on screen is clockwise
    // in these coordinates; map each target pixel back into the unturned rectangle.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    const float xs[2] = {static_cast<float>(rect.x), static_cast<float>(rect.x + rect.width)};
    const float ys[2] = {static_cast<float>(rect.y), static_cast<float>(rect.y + rect.height)};
    for (float x : xs) {
        for (float y : ys) {
            const float dx = x - pivot.x;
            const float dy = y - pivot.y;
            const float tx = pivot.x + dx * c + dy * s;
            const float ty = pivot.y - dx * s + dy * c;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    }
    const RectInt bounds =
        Intersect({static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                   static_cast<int>(std::ceil(maxX) - std::floor(minX)),
                   static_cast<int>(std::ceil(maxY) - std::floor(minY))},
                  clip_);
    Touch(bounds);
    const Sprite* sprite =
        image.sprite != nullptr && image.sprite->width() > 0 && image.sprite->height() > 0
            ? image.sprite
            : nullptr;
    // A swaying tree turns every frame, so its pixels are worked out every frame: the products
    // that depend on the column alone are worked out once per column (the same products, added
    // in the same order, so every pixel lands where it did).
    static std::vector<float> columnX;
    static std::vector<float> columnY;
    columnX.resize(static_cast<std::size_t>(std::max(0, bounds.width)));
    columnY.resize(columnX.size());
    for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
        const float dx = x + 0.5f - pivot.x;
        columnX[static_cast<std::size_t>(x - bounds.x)] = pivot.x + dx * c;
        columnY[static_cast<std::size_t>(x - bounds.x)] = pivot.y + dx * s;
    }
    // A white tint leaves every pixel as it is.
    const bool plain = image.colour == Color32{255, 255, 255, 255};
    // Asked once: a pixel store may alias any member, so the loop would load it each time.
    const bool recording = record_ != nullptr;
    for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
        const float dy = y + 0.5f - pivot.y;
        const float dys = dy * s;
        const float dyc = dy * c;
        Color32* row = &target_.At(bounds.x, y);
        for (int x = 0; x < bounds.width; ++x) {
            const float ux = columnX[static_cast<std::size_t>(x)] - dys - rect.x;
            const float uy = columnY[static_cast<std::size_t>(x)] + dyc - rect.y;
            if (ux < 0 || uy < 0 || ux >= rect.width || uy >= rect.height) {
                continue;
            }
            Color32 colour = image.colour;
            if (sprite != nullptr) {
                const int sx = std::min(sprite->width() - 1,
                                        static_cast<int>(ux * sprite->width() / rect.width));
                const int sy = std::min(sprite->height() - 1,
                                        static_cast<int>(uy * sprite->height() / rect.height));
                const Color32 pixel = sprite->At(sx, sy);
                // Nothing of a clear pixel shows, tinted or not.
                if (pixel.a == 0) {
                    continue;
                }
                colour = plain ? pixel : Modulate(pixel, image.colour);
            }
            if (recording) {
                BlendOne(row[x], colour);
            } else {
                BlendOver(row[x], colour);
            }
        }
    }
}

}  // namespace platform
