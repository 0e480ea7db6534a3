#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace platform {

/// Art is authored at this many pixels per world unit unless a sprite says otherwise.
inline constexpr float kDefaultPixelsPerUnit = 16.0f;

/// A stretch of one sprite row that draws the same way: fully opaque pixels, or pixels that
/// blend. Columns `begin` to `end` (exclusive).
struct SpriteSpan {
    int begin = 0;
    int end = 0;
    bool opaque = false;
};

/// One image: RGBA pixels (row 0 on top), a pivot and its pixels-per-unit. Immutable once
/// built; renderers hold `const Sprite*` from the sprite cache, valid until the cache is
/// cleared.
class Sprite {
public:
    Sprite() = default;
    /// `pixels` holds width x height colours, row 0 on top. `pivot` is in pixels from the
    /// image's lower-left corner (y up), so (width/2, 0) is the middle of the bottom edge.
    Sprite(std::string name, int width, int height, std::vector<Color32> pixels, Vec2 pivot,
           float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units at scale 1.
    Vec2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }

    std::span<const Color32> pixels() const { return pixels_; }
    const Color32& At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    /// The same pixels with colour premultiplied by alpha, which is what the blitter reads.
    std::span<const Color32> premultiplied() const { return premultiplied_; }
    /// True when every pixel is fully opaque (lets the blitter skip blending).
    bool opaque() const { return opaque_; }
    /// The longest run of storage rows [first, second) in which every pixel is fully opaque
    /// (the solid foot of scenery), empty when no row is: drawn without fading, those rows hide
    /// whatever lies beneath them.
    std::pair<int, int> opaqueRows() const { return opaqueRows_; }
    /// Storage row `row` (0 on top) as spans, left to right, with fully transparent stretches
    /// left out: the blitter copies opaque spans, blends the others and skips the gaps. Short
    /// opaque stretches and short gaps inside translucent art are folded into blending spans.
    std::span<const SpriteSpan> RowSpans(int row) const {
        const auto r = static_cast<std::size_t>(row);
        return std::span<const SpriteSpan>(spans_).subspan(rowStarts_[r],
                                                           rowStarts_[r + 1] - rowStarts_[r]);
    }
    /// Unique to the pixels this sprite was built with (copies share it), so caches of
    /// derived pixels can tell sprites apart even when one reuses another's address.
    std::uint64_t id() const { return id_; }

private:
    void BuildRowSpans();

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::vector<Color32> premultiplied_;
    Vec2 pivot_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    bool opaque_ = false;
    std::pair<int, int> opaqueRows_{0, 0};
    std::uint64_t id_ = 0;
    std::vector<SpriteSpan> spans_;
    std::vector<std::uint32_t> rowStarts_;
};

/// The frames of one sprite file, all of the same size, in reading order. A file with a
/// single frame is a sheet of one.
class SpriteSheet {
public:
    SpriteSheet() = default;
    SpriteSheet(std::string name, std::vector<Sprite> frames)
        : name_(std::move(name)), frames_(std::move(frames)) {}

    const std::string& name() const { return name_; }
    std::span<const Sprite> frames() const { return frames_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const Sprite& frame(int index) const { return frames_[static_cast<std::size_t>(index)]; }

private:
    std::string name_;
    std::vector<Sprite> frames_;
};

}  // namespace platform
