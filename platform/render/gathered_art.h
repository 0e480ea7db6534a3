#pragma once

// A sprite's art gathered once for one scale, so that drawing it again is a straight copy per
// row. Private to the blitter and its tests.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sprite_sheet.h"

namespace platform::render_detail {

/// Which source column a destination column shows, `fromPosition` being the distance from the
/// draw's (whole-pixel) position to the column's centre; the same sum wherever it is done, so
/// that art gathered ahead of time and art gathered while drawing agree on every pixel.
inline int SourceColumn(float pivotX, float fromPosition, float inverseScale, int width) {
    const float u = pivotX + fromPosition * inverseScale;
    const float clamped = u < -1.0f ? -1.0f : (u > width + 1.0f ? width + 1.0f : u);
    const int i = static_cast<int>(clamped);
    const int c = clamped < static_cast<float>(i) ? i - 1 : i;
    return c < 0 ? 0 : (c > width - 1 ? width - 1 : c);
}

/// Which storage row (0 on top) a destination row shows, `fromPosition` being the distance
/// from the draw's position down to the row's centre.
inline int SourceRow(float pivotY, float fromPosition, float inverseScale, int height) {
    const float v = pivotY - fromPosition * inverseScale;
    const float clamped = v < -1.0f ? -1.0f : (v > height + 1.0f ? height + 1.0f : v);
    const int i = static_cast<int>(clamped);
    const int f = clamped < static_cast<float>(i) ? i - 1 : i;
    const int fromBottom = f < 0 ? 0 : (f > height - 1 ? height - 1 : f);
    return height - 1 - fromBottom;
}

/// A sprite's premultiplied pixels read through the column table of one scale (a negative
/// factor mirrors), for every destination column and row the sprite can cover, counted from
/// the draw's whole-pixel position. The table depends only on that distance, so one gathering
/// serves every position; a row of it is what the gather would fetch, so copying it (opaque
/// stretches) or blending it (the rest) draws the same pixels as gathering while drawing.
class GatheredArt {
public:
    /// Stretches of one gathered row, in gathered columns: opaque ones are copied, the others
    /// blended; fully transparent stretches are left out.
    struct Span {
        int begin = 0;
        int end = 0;
        bool opaque = false;
    };

    /// Gathers `pixels` (the sprite's premultiplied pixels, shaded or not) at the factors.
    GatheredArt(const Sprite& sprite, const Color32* pixels, float scaleX, float scaleY);

    /// Bytes a gathering of `sprite` at horizontal factor `scaleX` holds.
    static std::size_t BytesFor(const Sprite& sprite, float scaleX);

    /// Destination columns [firstColumn, endColumn) from the position are gathered, as are
    /// destination rows [firstRow, endRow).
    int firstColumn() const { return firstColumn_; }
    int endColumn() const { return firstColumn_ + width_; }
    int firstRow() const { return firstRow_; }
    int endRow() const { return firstRow_ + static_cast<int>(rows_.size()); }
    /// The storage row shown `row` destination rows below the position, in [firstRow, endRow).
    int StorageRow(int row) const { return rows_[static_cast<std::size_t>(row - firstRow_)]; }
    /// Every destination row's storage row, from `firstRow` on.
    const int* StorageRowTable() const { return rows_.data(); }
    /// Elements from one storage row to the next.
    std::size_t Stride() const { return static_cast<std::size_t>(width_); }
    /// Storage row `row` gathered: element 0 is destination column `firstColumn`.
    const std::uint32_t* Row(int row) const {
        return pixels_.data() + static_cast<std::size_t>(row) * width_;
    }
    std::span<const Span> Spans(int row) const {
        const auto r = static_cast<std::size_t>(row);
        return std::span<const Span>(spans_).subspan(rowStarts_[r],
                                                     rowStarts_[r + 1] - rowStarts_[r]);
    }
    std::size_t bytes() const;

private:
    int firstColumn_ = 0;
    int width_ = 0;
    int firstRow_ = 0;
    std::vector<int> rows_;
    std::vector<std::uint32_t> pixels_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> rowStarts_;
};

}  // namespace platform::render_detail
