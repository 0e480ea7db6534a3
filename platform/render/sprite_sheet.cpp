/*
 * Prepares at construction what drawing wants to know about a sprite's pixels: premultiplied
 * colours, the longest band of solid rows, and each row's spans to copy or blend. The size check
 * runs first, since the later loops index pixels by width and height without checking. An empty
 * sprite passes through them with no spans.
 */
#include "platform/sprite_sheet.h"

#include <algorithm>

namespace platform {

Sprite::Sprite(std::string name, int width, int height, std::vector<Color32> pixels, Vec2 pivot,
               float pixelsPerUnit)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {
    // A mismatched buffer would make every read out of range; keep the sprite empty instead.
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        width_ = 0;
        height_ = 0;
        pixels_.clear();
    }
    premultiplied_.reserve(pixels_.size());
    for (const Color32 c : pixels_) {
        // Divides by 255 with rounding, using shifts: 200 at alpha 128 gives 100, and alpha 255
        // leaves the value unchanged.
        const auto mul = [a = c.a](std::uint8_t v) {
            const unsigned t = static_cast<unsigned>(v) * a + 128;
            return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        };
        premultiplied_.push_back({mul(c.r), mul(c.g), mul(c.b), c.a});
    }
    static std::uint64_t nextId = 0;
    id_ = ++nextId;
    // One pass finds the longest run of solid rows; art opaque throughout is a run of them all.
    int run = 0;
    for (int y = 0; y < height_; ++y) {
        const auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        const bool solid = std::all_of(first, first + width_, [](Color32 c) { return c.a == 255; });
        run = solid ? run + 1 : 0;
        // Half-open range: solid rows 2 to 4 give {2, 5}. The first of equal runs wins.
        if (run > opaqueRows_.second - opaqueRows_.first) {
            opaqueRows_ = {y + 1 - run, y + 1};
        }
    }
    opaque_ = height_ > 0 && opaqueRows_.second - opaqueRows_.first == height_;
    BuildRowSpans();
}

void Sprite::BuildRowSpans() {
    // A stretch shorter than this is cheaper to blend along with its neighbours than to treat
    // apart.
    constexpr int kMinStretch = 3;
    // Row y owns spans rowStarts_[y] up to rowStarts_[y + 1], so there is one entry more than
    // rows.
    rowStarts_.assign(1, 0);
    for (int y = 0; y < height_; ++y) {
        const Color32* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        // 0 transparent, 1 opaque, 2 between.
        const auto classOf = [](Color32 c) { return c.a == 0 ? 0 : (c.a == 255 ? 1 : 2); };
        for (int x = 0; x < width_;) {
            const int kind = classOf(row[x]);
            int end = x + 1;
            while (end < width_ && classOf(row[end]) == kind) {
                ++end;
            }
            const bool alone = kind == 2 || end - x < kMinStretch;
            // Keeps a stretch from joining a span of the row above that happens to end at the same
            // x.
            const std::size_t rowFirst = rowStarts_.back();
            const bool joins =
                spans_.size() > rowFirst && !spans_.back().opaque && spans_.back().end == x;
            // Long transparent stretches get no span; short ones are absorbed only by a blended
            // span they touch. Alphas 0, 0, 128, 255, 255, 0, 255, 255, 255 give a blended span
            // 2..6 and an opaque one 6..9.
            if (alone && (kind != 0 || joins)) {
                if (joins) {
                    spans_.back().end = end;
                } else {
                    spans_.push_back({x, end, false});
                }
            } else if (kind == 1) {
                spans_.push_back({x, end, true});
            }
            x = end;
        }
        rowStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
    }
}

}  // namespace platform
