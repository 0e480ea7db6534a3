#include "platform/render/gathered_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform::render_detail {

namespace {

// Gathered beyond the art's own edges by this many columns and rows on each side: a draw far
// from the origin rounds its edges a pixel differently, and those columns must be there too.
constexpr int kEdgeSlack = 2;

// The first whole pixel whose centre lies at or past `edge`, as the blitter counts it.
int FirstCentre(float edge) {
    const float v = std::clamp(edge, -1e8f, 1e8f) - 0.5f;
    const int i = static_cast<int>(v);
    return v > static_cast<float>(i) ? i + 1 : i;
}

std::pair<int, int> Covered(float a, float b) {
    if (a > b) {
        std::swap(a, b);
    }
    return {FirstCentre(a) - kEdgeSlack, FirstCentre(b) + kEdgeSlack};
}

// A stretch shorter than this is blended along with its neighbours: blending an opaque pixel
// writes the pixel and blending a clear one leaves the destination, so any split is exact, and
// short copies or gaps cost more than they save.
constexpr int kMinStretch = 4;

}  // namespace

std::size_t GatheredArt::BytesFor(const Sprite& sprite, float scaleX) {
    const auto [first, end] =
        Covered(-sprite.pivot().x * scaleX,
                (static_cast<float>(sprite.width()) - sprite.pivot().x) * scaleX);
    return static_cast<std::size_t>(end - first) * static_cast<std::size_t>(sprite.height()) * 4;
}

GatheredArt::GatheredArt(const Sprite& sprite, const Color32* pixels, float scaleX, float scaleY) {
    const int w = sprite.width();
    const int h = sprite.height();
    const Vec2 pivot = sprite.pivot();
    const auto [firstColumn, endColumn] =
        Covered(-pivot.x * scaleX, (static_cast<float>(w) - pivot.x) * scaleX);
    // Screen y runs down while sprite rows count up from the bottom.
    const auto [firstRow, endRow] =
        Covered(-(static_cast<float>(h) - pivot.y) * scaleY, pivot.y * scaleY);
    firstColumn_ = firstColumn;
    width_ = endColumn - firstColumn;
    firstRow_ = firstRow;
    const float invSx = 1.0f / scaleX;
    const float invSy = 1.0f / scaleY;
    rows_.resize(static_cast<std::size_t>(endRow - firstRow));
    for (int r = firstRow; r < endRow; ++r) {
        rows_[static_cast<std::size_t>(r - firstRow)] =
            SourceRow(pivot.y, static_cast<float>(r) + 0.5f, invSy, h);
    }
    std::vector<int> columns(static_cast<std::size_t>(width_));
    for (int c = 0; c < width_; ++c) {
        columns[static_cast<std::size_t>(c)] =
            SourceColumn(pivot.x, static_cast<float>(firstColumn + c) + 0.5f, invSx, w);
    }
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(h);
    pixels_.resize(size);
    const Color32* art = pixels;
    rowStarts_.assign(1, 0);
    for (int row = 0; row < h; ++row) {
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(row) * width_;
        const Color32* source = art + static_cast<std::size_t>(row) * w;
        for (int c = 0; c < width_; ++c) {
            std::memcpy(&out[c], &source[columns[static_cast<std::size_t>(c)]], sizeof out[c]);
        }
        // 0 clear, 1 opaque, 2 between; long clear and opaque stretches stand apart.
        const auto kindOf = [](std::uint32_t p) {
            const std::uint32_t a = p >> 24;
            return a == 0 ? 0 : (a == 255 ? 1 : 2);
        };
        const std::size_t rowFirst = spans_.size();
        for (int c = 0; c < width_;) {
            const int kind = kindOf(out[c]);
            int end = c + 1;
            while (end < width_ && kindOf(out[end]) == kind) {
                ++end;
            }
            const bool apart = kind != 2 && end - c >= kMinStretch;
            if (apart && kind == 1) {
                spans_.push_back({c, end, true});
            } else if (!apart) {
                const bool joins =
                    spans_.size() > rowFirst && !spans_.back().opaque && spans_.back().end == c;
                if (joins) {
                    spans_.back().end = end;
                } else if (kind != 0) {
                    spans_.push_back({c, end, false});
                }
            }
            c = end;
        }
        rowStarts_.push_back(static_cast<std::uint32_t>(spans_.size()));
    }
}

std::size_t GatheredArt::bytes() const {
    return pixels_.size() * sizeof(std::uint32_t) + rows_.size() * sizeof(int) +
           spans_.size() * sizeof(Span);
}

}  // namespace platform::render_detail
