#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/blitter_paths.h"
#include "platform/render/gathered_art.h"
#include "platform/sprite_blitter.h"

namespace platform {

namespace {

// round(a * b / 255) for a, b in 0..255, exact for every pair.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

static_assert(sizeof(Color32) == 4);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "alpha is taken as the top byte");

// The web build's standard library lacks std::bit_cast; memcpy compiles to the same move.
// Pixels are handled as r | g << 8 | b << 16 | a << 24 on every target (all little-endian).
inline std::uint32_t Pack(Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}
inline Color32 Unpack(std::uint32_t v) {
    Color32 c;
    std::memcpy(static_cast<void*>(&c), &v, sizeof v);
    return c;
}

// Premultiplied src over dst on packed pixels: dst * (255 - a) / 255 two channels per
// multiply, plus src. Each 16-bit lane holds d * (255-a) + 128 <= 65153, so lanes never carry
// into each other, and (t + (t >> 8)) >> 8 is round(t / 255) exactly. The sum cannot pass 255
// in any byte because a premultiplied channel is at most a. No branches: a = 0 leaves dst and
// a = 255 gives src, so mixed-alpha art does not stall on mispredictions.
inline std::uint32_t BlendPacked(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t ia = 255 - (s >> 24);
    std::uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ga = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return s + (rb | ga);
}

// Blends `count` gathered premultiplied pixels over `dst`, one byte lane at a time:
// out = src + round(dst * (255 - a) / 255), with each pixel's 255 - a repeated in all four
// bytes of `inverseAlpha`. Byte arrays with 16-bit products are what the compiler turns into
// the widest vector code (8 lanes a multiply), and the result equals BlendPacked's.
void BlendRow(Color32* dst, const std::uint32_t* src, const std::uint32_t* inverseAlpha,
              int count) {
    // Any object may be read and written through unsigned char.
    auto* d = reinterpret_cast<unsigned char*>(dst);
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    const auto* ia = reinterpret_cast<const unsigned char*>(inverseAlpha);
    const int bytes = count * 4;
    for (int i = 0; i < bytes; ++i) {
        const std::uint16_t t = static_cast<std::uint16_t>(d[i] * ia[i] + 128);
        d[i] = static_cast<unsigned char>(s[i] + ((t + (t >> 8)) >> 8));
    }
}

inline void Put(Color32& d, Color32 premultipliedSrc) {
    d = Unpack(BlendPacked(Pack(d), Pack(premultipliedSrc)));
}

inline Color32 Premultiply(Color32 c) {
    return {static_cast<std::uint8_t>(Mul255(c.r, c.a)),
            static_cast<std::uint8_t>(Mul255(c.g, c.a)),
            static_cast<std::uint8_t>(Mul255(c.b, c.a)), c.a};
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Scratch buffers reused across draws, so drawing allocates only while they grow.
std::vector<Color32>& ShadedScratch() {
    static std::vector<Color32> buffer;
    return buffer;
}
std::uint32_t* RowScratch(int count) {
    static std::vector<std::uint32_t> buffer;
    if (buffer.size() < static_cast<std::size_t>(count)) {
        buffer.resize(static_cast<std::size_t>(count));
    }
    return buffer.data();
}
std::vector<int>& ColumnScratch() {
    static std::vector<int> buffer;
    return buffer;
}
std::vector<int>& RowTableScratch() {
    static std::vector<int> buffer;
    return buffer;
}

// Applies tint, alpha and flash once per source pixel rather than once per covered pixel, and
// hands out premultiplied pixels.
Color32 TintOf(const SpriteDraw& draw) {
    return {ToByte(draw.tint.r), ToByte(draw.tint.g), ToByte(draw.tint.b),
            ToByte(draw.tint.a * draw.alpha)};
}

// True when the draw shows the art's own pixels: no tint, fade or flash survives the rounding.
bool PlainShade(const SpriteDraw& draw) {
    return TintOf(draw) == Color32{255, 255, 255, 255} && ToByte(draw.flash) == 0;
}

// The shading a draw applies, as the rounded numbers that decide its pixels (40 bits).
std::uint64_t ShadeKey(const SpriteDraw& draw) {
    return (static_cast<std::uint64_t>(ToByte(draw.flash)) << 32) | Pack(TintOf(draw));
}

// Stands for the art's own pixels among shade keys, which never reach it.
constexpr std::uint64_t kPlainShade = ~std::uint64_t{0};

const Color32* Shade(const Sprite& sprite, const SpriteDraw& draw, ShadeCache* cache) {
    if (PlainShade(draw)) {
        return sprite.premultiplied().data();
    }
    const Color32 tint = TintOf(draw);
    const std::uint32_t flash = ToByte(draw.flash);
    const std::uint64_t key = ShadeKey(draw);
    if (cache && cache->spriteId == sprite.id() && cache->key == key) {
        return cache->pixels.data();
    }
    const auto source = sprite.pixels();
    auto& shaded = cache ? cache->pixels : ShadedScratch();
    if (cache) {
        cache->spriteId = sprite.id();
        cache->key = key;
    }
    shaded.resize(source.size());
    // Plain integers and no branches, so that the compiler vectorises the loop.
    const std::size_t count = source.size();
    std::uint32_t* work = RowScratch(static_cast<int>(count));
    std::memcpy(work, source.data(), count * sizeof(std::uint32_t));
    const std::uint32_t tr = tint.r;
    const std::uint32_t tg = tint.g;
    const std::uint32_t tb = tint.b;
    const std::uint32_t ta = tint.a;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = work[i];
        std::uint32_t r = Mul255(p & 0xffu, tr);
        std::uint32_t g = Mul255((p >> 8) & 0xffu, tg);
        std::uint32_t b = Mul255((p >> 16) & 0xffu, tb);
        const std::uint32_t a = Mul255(p >> 24, ta);
        r += Mul255(255 - r, flash);
        g += Mul255(255 - g, flash);
        b += Mul255(255 - b, flash);
        work[i] = Mul255(r, a) | (Mul255(g, a) << 8) | (Mul255(b, a) << 16) | (a << 24);
    }
    std::memcpy(static_cast<void*>(shaded.data()), work, count * sizeof(std::uint32_t));
    return shaded.data();
}

// ceil without a library call (x86-64 without SSE4.1 has no rounding instruction), for values
// well inside the int range.
inline int CeilToInt(float v) {
    const int i = static_cast<int>(v);
    return v > static_cast<float>(i) ? i + 1 : i;
}

// The first pixel index whose centre lies at or past `edge`.
// Clamped so that huge scales cannot overflow the conversion to int.
inline int FirstCentreAtOrAfter(float edge) {
    return CeilToInt(std::clamp(edge, -1e8f, 1e8f) - 0.5f);
}

// How a draw's destination columns map onto source columns, read once per draw off the same
// column table the general gather uses: a fast path only ever copies what the gather would have
// fetched, so both draw the same pixels whatever the scale's rounding. At a whole-number scale
// k every source column covers k destination columns in a row (the clip may cut the first run
// short), in one direction or the other (mirrored).
struct ColumnPattern {
    /// False: no whole-number pattern; gather through the table.
    bool regular = false;
    /// Destination columns per source column.
    int factor = 1;
    /// +1, or -1 when mirrored.
    int direction = 1;
    /// How many copies of the first source column the clip cut off.
    int phase = 0;
};

// Copies that fit in a run of the table: beyond this the scale is not worth a pattern.
constexpr int kMaxRunFactor = 64;

ColumnPattern ClassifyColumns(const int* cols, int count) {
    if (count <= 0) {
        return {};
    }
    int first = 1;
    while (first < count && cols[first] == cols[0]) {
        ++first;
    }
    if (first == count) {
        return {.regular = true, .factor = first};
    }
    const int direction = cols[first] - cols[0];
    if (direction != 1 && direction != -1) {
        return {};
    }
    int second = 1;
    while (first + second < count && cols[first + second] == cols[first]) {
        ++second;
    }
    const int factor = std::max(first, second);
    if (factor > kMaxRunFactor) {
        return {};
    }
    const int phase = factor - first;
    for (int i = 0; i < count; ++i) {
        if (cols[i] != cols[0] + direction * ((i + phase) / factor)) {
            return {};
        }
    }
    return {.regular = true, .factor = factor, .direction = direction, .phase = phase};
}

// Each source pixel from `from` (stepping by `direction`) written `factor` times, the first one
// `firstRun` times; `Factor` fixes the factor at compile time so that the copies unroll.
template <int Factor, class Out, class In>
inline void RepeatPixels(Out* out, const In* from, int direction, int count, int firstRun,
                         int factor) {
    const int k = Factor > 0 ? Factor : factor;
    const auto load = [](const In* p) {
        Out value;
        std::memcpy(static_cast<void*>(&value), p, sizeof value);
        return value;
    };
    int i = 0;
    if (firstRun < k) {
        const Out value = load(from);
        for (; i < firstRun && i < count; ++i) {
            out[i] = value;
        }
        from += direction;
    }
    for (; i + k <= count; i += k, from += direction) {
        const Out value = load(from);
        for (int j = 0; j < k; ++j) {
            out[i + j] = value;
        }
    }
    if (i < count) {
        const Out value = load(from);
        for (; i < count; ++i) {
            out[i] = value;
        }
    }
}

// Writes `count` source pixels for the destination columns starting at table offset `offset`,
// following a regular `pattern`: a plain copy at 1x, each pixel repeated at larger scales.
template <class Out, class In>
inline void CopyColumns(Out* out, const In* srcRow, const int* cols, int offset, int count,
                        ColumnPattern pattern) {
    static_assert(sizeof(Out) == sizeof(In));
    const In* from = srcRow + cols[offset];
    if (pattern.factor == 1 && pattern.direction == 1) {
        std::memcpy(static_cast<void*>(out), from, static_cast<std::size_t>(count) * sizeof(Out));
        return;
    }
    // The row may begin part-way through a source column's run.
    const int firstRun = pattern.factor - (offset + pattern.phase) % pattern.factor;
    switch (pattern.factor) {
        case 1:
            RepeatPixels<1>(out, from, pattern.direction, count, firstRun, 1);
            return;
        case 2:
            RepeatPixels<2>(out, from, pattern.direction, count, firstRun, 2);
            return;
        case 3:
            RepeatPixels<3>(out, from, pattern.direction, count, firstRun, 3);
            return;
        case 4:
            RepeatPixels<4>(out, from, pattern.direction, count, firstRun, 4);
            return;
        default:
            RepeatPixels<0>(out, from, pattern.direction, count, firstRun, pattern.factor);
            return;
    }
}

// The destination columns [first, last) of a row drawn through a regular column pattern that
// show source columns [begin, end); `offset` is the row's first entry in the column table.
std::pair<int, int> DestinationRange(int begin, int end, const int* cols, ColumnPattern pattern,
                                     int offset, int count) {
    const int k = pattern.factor;
    const int shift = offset + pattern.phase;
    int first = 0;
    int last = 0;
    if (pattern.direction > 0) {
        first = k * (begin - cols[0]) - shift;
        last = k * (end - cols[0]) - shift;
    } else {
        first = k * (cols[0] - end + 1) - shift;
        last = k * (cols[0] - begin + 1) - shift;
    }
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

// Draws one source row into destination rows [y, end) through a regular column pattern, span
// by span: opaque spans are copied (when the draw keeps them opaque), the others gathered and
// blended, the gaps between them left alone. Pixels of alpha 255 and 0 come out of the blend
// as the source and as the destination exactly, so this draws what blending the whole row
// would. `out` is the first covered pixel of the framebuffer's row 0.
void DrawSpans(std::span<const SpriteSpan> spans, const Color32* srcRow, const int* cols,
               ColumnPattern pattern, int offset, int count, bool keepsOpaque, Color32* out,
               int width, int y, int end) {
    const auto rowAt = [&](int row) { return out + static_cast<std::size_t>(row) * width; };
    for (const SpriteSpan& span : spans) {
        const auto [first, last] =
            DestinationRange(span.begin, span.end, cols, pattern, offset, count);
        const int n = last - first;
        if (n <= 0) {
            continue;
        }
        if (span.opaque && keepsOpaque) {
            Color32* firstRow = rowAt(y) + first;
            CopyColumns(firstRow, srcRow, cols, offset + first, n, pattern);
            for (int again = y + 1; again < end; ++again) {
                std::memcpy(static_cast<void*>(rowAt(again) + first), firstRow,
                            static_cast<std::size_t>(n) * sizeof(Color32));
            }
            continue;
        }
        std::uint32_t* gathered = RowScratch(2 * n);
        std::uint32_t* inverseAlpha = gathered + n;
        CopyColumns(gathered, srcRow, cols, offset + first, n, pattern);
        for (int i = 0; i < n; ++i) {
            inverseAlpha[i] = (255u - (gathered[i] >> 24)) * 0x01010101u;
        }
        for (int row = y; row < end; ++row) {
            BlendRow(rowAt(row) + first, gathered, inverseAlpha, n);
        }
    }
}

// The pixel columns [x0, x1) and rows [y0, y1) whose centres an unrotated sprite's rectangle
// covers, before any clip.
struct Extent {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
};

Extent AxisAlignedExtent(const Sprite& sprite, float px, float py, float sx, float sy) {
    const int w = sprite.width();
    const int h = sprite.height();
    const Vec2 pivot = sprite.pivot();
    // Screen y runs down while sprite rows count up from the bottom: the y factor flips.
    float left = px - pivot.x * sx;
    float right = px + (w - pivot.x) * sx;
    float top = py - (h - pivot.y) * sy;
    float bottom = py + pivot.y * sy;
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    return {.x0 = FirstCentreAtOrAfter(left),
            .x1 = FirstCentreAtOrAfter(right),
            .y0 = FirstCentreAtOrAfter(top),
            .y1 = FirstCentreAtOrAfter(bottom)};
}

// Art gathered at the scales and shades it is drawn at, kept while it is drawn again: the
// scenery, the ground and the characters are drawn the same way frame after frame. Art drawn
// at a passing scale (a camera zooming, a sprite growing in a tween) is not gathered: only a
// third draw with the same numbers gathers, which lets a sprite drawn twice a frame (scenery
// wrapping round) wait for the next frame.
class GatheredCache {
public:
    /// `shade` tells apart the shadings of the art, whose pixels `src` holds.
    const render_detail::GatheredArt* Find(const Sprite& sprite, const Color32* src,
                                           std::uint64_t shade, float sx, float sy) {
        const Key key{sprite.id(), shade, Bits(sx), Bits(sy)};
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            if (entries_.size() >= kMaxEntries) {
                ForgetPassing();
            }
            entries_.emplace(key, Entry{});
            return nullptr;
        }
        Entry& entry = found->second;
        if (!entry.art && !entry.refused && ++entry.draws >= kDrawsBeforeGathering) {
            const std::size_t bytes = render_detail::GatheredArt::BytesFor(sprite, sx);
            if (!(std::fabs(sx) <= kMaxScale) || !(std::fabs(sy) <= kMaxScale) ||
                bytes > kMaxBytes / 8) {
                entry.refused = true;
                return nullptr;
            }
            if (bytes_ + bytes > kMaxBytes) {
                Forget();
                return nullptr;
            }
            entry.art = std::make_unique<render_detail::GatheredArt>(sprite, src, sx, sy);
            bytes_ += entry.art->bytes();
        }
        return entry.art.get();
    }

private:
    struct Key {
        std::uint64_t id = 0;
        std::uint64_t shade = 0;
        std::uint32_t sx = 0;
        std::uint32_t sy = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const std::uint64_t h = (k.id * 0x9e3779b97f4a7c15ull) ^
                                    (k.shade * 0xc2b2ae3d27d4eb4full) ^
                                    (static_cast<std::uint64_t>(k.sx) << 32 | k.sy);
            return std::hash<std::uint64_t>{}(h);
        }
    };
    struct Entry {
        std::unique_ptr<render_detail::GatheredArt> art;
        int draws = 1;
        bool refused = false;
    };
    static std::uint32_t Bits(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    void Forget() {
        entries_.clear();
        bytes_ = 0;
    }
    // Drops the numbers seen too few times to gather, which a zoom leaves by the hundred.
    void ForgetPassing() {
        std::erase_if(entries_, [](const auto& entry) { return !entry.second.art; });
        if (entries_.size() >= kMaxEntries) {
            Forget();
        }
    }

    static constexpr int kDrawsBeforeGathering = 3;
    static constexpr std::size_t kMaxEntries = 1024;
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;
    static constexpr float kMaxScale = 32.0f;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
};

GatheredCache& Gathered() {
    static GatheredCache cache;
    return cache;
}

// Blends `count` premultiplied pixels over `dst`. The inverse alphas are worked out in a
// small buffer that stays in the nearest cache rather than kept beside the gathered art, which
// would double what a frame reads from memory.
void BlendGathered(Color32* dst, const std::uint32_t* src, int count) {
    constexpr int kChunk = 64;
    std::uint32_t inverseAlpha[kChunk];
    // Whole groups of four pixels go through the byte lanes; the last few, which the vector
    // code would otherwise finish one byte at a time, are blended as packed pixels.
    const int grouped = count & ~3;
    for (int done = 0; done < grouped; done += kChunk) {
        const int n = std::min(kChunk, grouped - done);
        for (int i = 0; i < n; ++i) {
            inverseAlpha[i] = (255u - (src[done + i] >> 24)) * 0x01010101u;
        }
        BlendRow(dst + done, src + done, inverseAlpha, n);
    }
    for (int i = grouped; i < count; ++i) {
        Put(dst[i], Unpack(src[i]));
    }
}

// Draws rows [y0, y1), columns [from, to) of art gathered for the draw's scale, the pivot at
// whole pixel (px, py): a straight copy per row for opaque art, spans for the rest.
void DrawGathered(Framebuffer& target, const render_detail::GatheredArt& art, bool opaque, int px,
                  int py, int from, int to, int y0, int y1) {
    const std::size_t width = static_cast<std::size_t>(target.Width());
    Color32* out = target.Pixels().data() + static_cast<std::size_t>(y0) * width + from;
    // Gathered columns [first, last) land on destination columns [from, to).
    const int first = from - px - art.firstColumn();
    const int last = first + (to - from);
    // Read once: the copies below may not be taken to leave the art's own members alone.
    const int* storageRows = &art.StorageRowTable()[y0 - py - art.firstRow()];
    const std::uint32_t* pixels = art.Row(0) + first;
    const std::size_t stride = art.Stride();
    const int rows = y1 - y0;
    if (opaque) {
        const std::size_t bytes = static_cast<std::size_t>(last - first) * sizeof(Color32);
        for (int i = 0; i < rows; ++i, out += width) {
            std::memcpy(static_cast<void*>(out),
                        pixels + static_cast<std::size_t>(storageRows[i]) * stride, bytes);
        }
        return;
    }
    // Spans clipped once for all the destination rows showing one storage row (k of them at
    // scale k).
    struct Clipped {
        int offset = 0;
        int count = 0;
        bool opaque = false;
    };
    static std::vector<Clipped> clipped;
    for (int i = 0; i < rows;) {
        const int row = storageRows[i];
        int end = i + 1;
        while (end < rows && storageRows[end] == row) {
            ++end;
        }
        clipped.clear();
        for (const render_detail::GatheredArt::Span& span : art.Spans(row)) {
            if (span.begin >= last) {
                break;
            }
            const int b = std::max(span.begin, first);
            const int e = std::min(span.end, last);
            if (b < e) {
                clipped.push_back({b - first, e - b, span.opaque});
            }
        }
        const std::uint32_t* in = pixels + static_cast<std::size_t>(row) * stride;
        for (; i < end; ++i, out += width) {
            for (const Clipped& c : clipped) {
                if (c.opaque) {
                    std::memcpy(static_cast<void*>(out + c.offset), in + c.offset,
                                static_cast<std::size_t>(c.count) * sizeof(Color32));
                } else {
                    BlendGathered(out + c.offset, in + c.offset, c.count);
                }
            }
        }
    }
}

void DrawAxisAligned(Framebuffer& target, const Sprite& sprite, const Color32* src, float px,
                     float py, float sx, float sy, const SpriteDraw& draw, bool keepsOpaque,
                     bool fastPaths) {
    const int w = sprite.width();
    const int h = sprite.height();
    const Vec2 pivot = sprite.pivot();
    const Extent extent = AxisAlignedExtent(sprite, px, py, sx, sy);
    const int y0 = std::max(0, extent.y0);
    const int y1 = std::min(target.Height(), extent.y1);
    if (y0 >= y1) {
        return;
    }
    const bool wave = draw.waveAmplitude != 0.0f && h > 1;
    int x0 = extent.x0;
    int x1 = extent.x1;
    if (fastPaths && !wave) {
        const int from = std::max(0, x0);
        const int to = std::min(target.Width(), x1);
        if (from >= to) {
            return;
        }
        const int ipx = static_cast<int>(px);
        const int ipy = static_cast<int>(py);
        const bool plain = src == sprite.premultiplied().data();
        const render_detail::GatheredArt* art =
            Gathered().Find(sprite, src, plain ? kPlainShade : ShadeKey(draw), sx, sy);
        if (art && from - ipx >= art->firstColumn() && to - ipx <= art->endColumn() &&
            y0 - ipy >= art->firstRow() && y1 - ipy <= art->endRow()) {
            DrawGathered(target, *art, plain && sprite.opaque(), ipx, ipy, from, to, y0, y1);
            return;
        }
    }
    // The wave may pull columns in from just outside the screen.
    const int margin =
        wave ? static_cast<int>(std::ceil(std::fabs(draw.waveAmplitude * sx))) + 1 : 0;
    x0 = std::max(-margin, x0);
    x1 = std::min(target.Width() + margin, x1);
    if (x0 >= x1) {
        return;
    }
    // Source column for every covered destination column, computed once per draw.
    auto& columns = ColumnScratch();
    columns.resize(static_cast<std::size_t>(x1 - x0));
    const float invSx = 1.0f / sx;
    for (int x = x0; x < x1; ++x) {
        columns[static_cast<std::size_t>(x - x0)] =
            render_detail::SourceColumn(pivot.x, x + 0.5f - px, invSx, w);
    }
    const ColumnPattern pattern =
        fastPaths ? ClassifyColumns(columns.data(), x1 - x0) : ColumnPattern{};
    const bool opaque = sprite.opaque() && src == sprite.premultiplied().data();
    const float invSy = 1.0f / sy;
    const int width = target.Width();
    Color32* pixels = target.Pixels().data();
    // Storage row (0 on top) for every covered destination row, computed once per draw.
    auto& rows = RowTableScratch();
    rows.resize(static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        rows[static_cast<std::size_t>(y - y0)] =
            render_detail::SourceRow(pivot.y, y + 0.5f - py, invSy, h);
    }
    for (int y = y0; y < y1;) {
        const int row = rows[static_cast<std::size_t>(y - y0)];
        // Destination rows showing the same source row (k of them at scale k) are drawn once
        // and copied, or blended from one gather.
        int end = y + 1;
        while (fastPaths && end < y1 && rows[static_cast<std::size_t>(end - y0)] == row) {
            ++end;
        }
        const int fromBottom = h - 1 - row;
        const Color32* srcRow = src + static_cast<std::size_t>(row) * w;
        int shift = 0;
        if (wave) {
            const float height = static_cast<float>(fromBottom) / static_cast<float>(h - 1);
            const float offset =
                draw.waveAmplitude * height *
                std::sin(draw.wavePhase + fromBottom * (std::numbers::pi_v<float> / 4));
            shift = static_cast<int>(std::lround(offset * std::fabs(sx)));
        }
        const int from = std::max(x0 + shift, 0);
        const int to = std::min(x1 + shift, width);
        if (from >= to) {
            y = end;
            continue;
        }
        const int count = to - from;
        const int offset = from - (x0 + shift);
        const int* col = columns.data() - (x0 + shift);
        Color32* firstRow = pixels + static_cast<std::size_t>(y) * width;
        if (opaque) {
            if (pattern.regular) {
                CopyColumns(firstRow + from, srcRow, columns.data(), offset, count, pattern);
            } else {
                for (int x = from; x < to; ++x) {
                    firstRow[x] = srcRow[col[x]];
                }
            }
            for (int again = y + 1; again < end; ++again) {
                std::memcpy(
                    static_cast<void*>(pixels + static_cast<std::size_t>(again) * width + from),
                    firstRow + from, static_cast<std::size_t>(count) * sizeof(Color32));
            }
            y = end;
            continue;
        }
        if (pattern.regular) {
            DrawSpans(sprite.RowSpans(row), srcRow, columns.data(), pattern, offset, count,
                      keepsOpaque, pixels + from, width, y, end);
            y = end;
            continue;
        }
        // Gather the row's source pixels first: the blend over two plain arrays is then simple
        // enough for the compiler to vectorise.
        std::uint32_t* gathered = RowScratch(2 * count);
        std::uint32_t* inverseAlpha = gathered + count;
        for (int x = from; x < to; ++x) {
            gathered[x - from] = Pack(srcRow[col[x]]);
        }
        for (int i = 0; i < count; ++i) {
            inverseAlpha[i] = (255u - (gathered[i] >> 24)) * 0x01010101u;
        }
        for (; y < end; ++y) {
            BlendRow(pixels + static_cast<std::size_t>(y) * width + from, gathered, inverseAlpha,
                     count);
        }
    }
}

void DrawRotated(Framebuffer& target, const Sprite& sprite, const Color32* src, float px, float py,
                 float sx, float sy, float degrees) {
    const int w = sprite.width();
    const int h = sprite.height();
    const Vec2 pivot = sprite.pivot();
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Bounding box of the four corners, in screen pixels (y down).
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Vec2 corner :
         {Vec2{0, 0}, Vec2{static_cast<float>(w), 0}, Vec2{0, static_cast<float>(h)},
          Vec2{static_cast<float>(w), static_cast<float>(h)}}) {
        const float u = (corner.x - pivot.x) * sx;
        const float v = (corner.y - pivot.y) * sy;
        const float x = px + c * u - s * v;
        const float y = py - (s * u + c * v);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const int x0 = std::max(0, FirstCentreAtOrAfter(minX));
    const int x1 = std::min(target.Width(), FirstCentreAtOrAfter(maxX));
    const int y0 = std::max(0, FirstCentreAtOrAfter(minY));
    const int y1 = std::min(target.Height(), FirstCentreAtOrAfter(maxY));
    const float invSx = 1.0f / sx;
    const float invSy = 1.0f / sy;
    for (int y = y0; y < y1; ++y) {
        const float dy = -(y + 0.5f - py);
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - px;
            const float u = (c * dx + s * dy) * invSx + pivot.x;
            const float v = (-s * dx + c * dy) * invSy + pivot.y;
            if (u < 0.0f || v < 0.0f || u >= static_cast<float>(w) || v >= static_cast<float>(h)) {
                continue;
            }
            const int col = std::min(static_cast<int>(u), w - 1);
            const int row = h - 1 - std::min(static_cast<int>(v), h - 1);
            Put(target.At(x, y), src[static_cast<std::size_t>(row) * w + col]);
        }
    }
}

// Where a draw lands: the pivot on a whole pixel, signed factors, the angle in (-360, 360).
struct Placement {
    float px = 0.0f;
    float py = 0.0f;
    float sx = 1.0f;
    float sy = 1.0f;
    float degrees = 0.0f;
};

// Nothing when the draw shows nothing or its numbers cannot be drawn.
std::optional<Placement> Place(const Sprite& sprite, const SpriteDraw& draw) {
    if (sprite.width() == 0 || draw.alpha <= 0.0f || draw.tint.a <= 0.0f) {
        return std::nullopt;
    }
    const float sx = draw.scale.x * (draw.flipX ? -1.0f : 1.0f);
    const float sy = draw.scale.y * (draw.flipY ? -1.0f : 1.0f);
    if (!(std::fabs(sx) > 1e-4f) || !(std::fabs(sy) > 1e-4f) || !std::isfinite(sx) ||
        !std::isfinite(sy) || !std::isfinite(draw.position.x) || !std::isfinite(draw.position.y)) {
        return std::nullopt;
    }
    // Far off-screen positions would overflow the integer pixel maths below.
    if (std::fabs(draw.position.x) > 1e6f || std::fabs(draw.position.y) > 1e6f) {
        return std::nullopt;
    }
    float degrees = std::fmod(draw.rotation, 360.0f);
    if (!std::isfinite(degrees)) {
        degrees = 0.0f;
    }
    return Placement{.px = std::round(draw.position.x),
                     .py = std::round(draw.position.y),
                     .sx = sx,
                     .sy = sy,
                     .degrees = degrees};
}

bool AxisAligned(float degrees) {
    return std::fabs(degrees) < 1e-3f || std::fabs(std::fabs(degrees) - 360.0f) < 1e-3f;
}

void DrawSpriteWith(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw,
                    ShadeCache* cache, bool fastPaths) {
    const std::optional<Placement> at = Place(sprite, draw);
    if (!at) {
        return;
    }
    const Color32* src = Shade(sprite, draw, cache);
    if (AxisAligned(at->degrees)) {
        // The tint's alpha decides whether opaque art stays opaque.
        const bool keepsOpaque = ToByte(draw.tint.a * draw.alpha) == 255;
        DrawAxisAligned(target, sprite, src, at->px, at->py, at->sx, at->sy, draw, keepsOpaque,
                        fastPaths);
    } else {
        DrawRotated(target, sprite, src, at->px, at->py, at->sx, at->sy, at->degrees);
    }
}

}  // namespace

void DrawSprite(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw,
                ShadeCache* cache) {
    DrawSpriteWith(target, sprite, draw, cache, true);
}

namespace render_detail {
void DrawSpriteGeneralPath(Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw) {
    DrawSpriteWith(target, sprite, draw, nullptr, false);
}

Footprint FootprintOf(const Framebuffer& target, const Sprite& sprite, const SpriteDraw& draw) {
    // Only unfaded art with solid rows can cover anything; for the rest (most small sprites) a
    // rough test against a box grown by two pixels is enough to leave out what surely misses.
    // Plain names, not a structured binding: the browser's compiler lets no lambda capture one.
    const std::pair<int, int> solidRows = sprite.opaqueRows();
    const int solidFirst = solidRows.first;
    const int solidEnd = solidRows.second;
    const bool mayCover =
        (sprite.opaque() || solidFirst < solidEnd) && ToByte(draw.tint.a * draw.alpha) == 255;
    if (!mayCover) {
        if (sprite.width() == 0 || draw.alpha <= 0.0f || draw.tint.a <= 0.0f) {
            return {.empty = true};
        }
        if (draw.rotation != 0.0f || draw.waveAmplitude != 0.0f) {
            return {};
        }
        const Vec2 pivot = sprite.pivot();
        const float reachX = std::max(pivot.x, static_cast<float>(sprite.width()) - pivot.x) *
                                 std::fabs(draw.scale.x) +
                             2.0f;
        const float reachY = std::max(pivot.y, static_cast<float>(sprite.height()) - pivot.y) *
                                 std::fabs(draw.scale.y) +
                             2.0f;
        const Vec2 p = draw.position;
        const bool misses = p.x + reachX < 0.0f || p.x - reachX > target.Width() ||
                            p.y + reachY < 0.0f || p.y - reachY > target.Height();
        return {.empty = misses};
    }
    const std::optional<Placement> at = Place(sprite, draw);
    if (!at) {
        return {.empty = true};
    }
    if (!AxisAligned(at->degrees)) {
        return {};
    }
    // The same clip DrawAxisAligned makes before it touches a pixel.
    const Extent e = AxisAlignedExtent(sprite, at->px, at->py, at->sx, at->sy);
    const int y0 = std::max(0, e.y0);
    const int y1 = std::min(target.Height(), e.y1);
    if (y0 >= y1) {
        return {.empty = true};
    }
    if (draw.waveAmplitude != 0.0f && sprite.height() > 1) {
        // The wave may pull columns in from beyond the art's own edges.
        return {};
    }
    const int x0 = std::max(0, e.x0);
    const int x1 = std::min(target.Width(), e.x1);
    if (x0 >= x1) {
        return {.empty = true};
    }
    // Tint and flash change colours only: unfaded, opaque pixels stay opaque and are written
    // as they are, whatever lies beneath.
    if (sprite.opaque()) {
        return {.cover = {.x = x0, .y = y0, .width = x1 - x0, .height = y1 - y0}};
    }
    // The storage row a destination row shows moves one way only down the draw, so the rows
    // showing the solid run are one stretch, found by halving on the blitter's own row sums.
    const float invSy = 1.0f / at->sy;
    const auto storageRow = [&](int y) {
        return render_detail::SourceRow(sprite.pivot().y, static_cast<float>(y) + 0.5f - at->py,
                                        invSy, sprite.height());
    };
    const auto firstWhere = [&](auto&& holds) {
        int lo = y0;
        int hi = y1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (holds(mid)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    };
    int top = 0;
    int bottom = 0;
    if (at->sy > 0.0f) {
        // Storage rows grow down the screen.
        top = firstWhere([&](int y) { return storageRow(y) >= solidFirst; });
        bottom = firstWhere([&](int y) { return storageRow(y) >= solidEnd; });
    } else {
        top = firstWhere([&](int y) { return storageRow(y) < solidEnd; });
        bottom = firstWhere([&](int y) { return storageRow(y) < solidFirst; });
    }
    if (top >= bottom) {
        return {};
    }
    return {.cover = {.x = x0, .y = top, .width = x1 - x0, .height = bottom - top}};
}
}  // namespace render_detail

Color32 BlendOver(Color32 dst, Color32 src) {
    Put(dst, Premultiply(src));
    return dst;
}

void FillRect(Framebuffer& target, RectInt rect, Color32 colour) {
    const int x0 = std::max(0, rect.x);
    const int y0 = std::max(0, rect.y);
    const int x1 = std::min(target.Width(), rect.x + rect.width);
    const int y1 = std::min(target.Height(), rect.y + rect.height);
    if (colour.a == 0) {
        return;
    }
    const Color32 src = Premultiply(colour);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Put(target.At(x, y), src);
        }
    }
}

}  // namespace platform
