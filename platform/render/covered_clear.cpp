/*
 * Clears around the covers by cutting the height into bands within which the set of covers cannot
 * change. Each band sorts its covers' column spans and sweeps them once for gaps, which are then
 * filled on every row.
 */
#include "platform/render/covered_clear.h"

#include <algorithm>
#include <vector>

namespace platform::render_detail {

namespace {

struct Interval {
    int begin = 0;
    int end = 0;
};

}  // namespace

void ClearUncovered(Framebuffer& target, Color32 colour, std::span<const RectInt> covers) {
    if (covers.empty()) {
        target.Clear(colour);
        return;
    }
    const int width = target.Width();
    const int height = target.Height();
    Color32* pixels = target.Pixels().data();
    // Bands of rows across which the same covers apply, cut at every cover's top and bottom.
    static std::vector<int> cuts;
    // Static so that capacity is reused between calls; the contents are shared, so two calls must
    // not overlap.
    static std::vector<Interval> spans;
    static std::vector<Interval> gaps;
    cuts.assign({0, height});
    for (const RectInt& c : covers) {
        cuts.push_back(std::clamp(c.y, 0, height));
        cuts.push_back(std::clamp(c.y + c.height, 0, height));
    }
    std::sort(cuts.begin(), cuts.end());
    // Without duplicates every band is at least one row high.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t band = 0; band + 1 < cuts.size(); ++band) {
        const int top = cuts[band];
        const int bottom = cuts[band + 1];
        spans.clear();
        for (const RectInt& c : covers) {
            // Every cover edge is a cut, so a cover spans a band entirely or misses it; one of
            // zero height never passes.
            if (c.y <= top && c.y + c.height >= bottom && c.width > 0) {
                spans.push_back({std::clamp(c.x, 0, width), std::clamp(c.x + c.width, 0, width)});
            }
        }
        Color32* bandStart = pixels + static_cast<std::size_t>(top) * width;
        if (spans.empty()) {
            Framebuffer::Fill(bandStart, static_cast<std::size_t>(bottom - top) * width, colour);
            continue;
        }
        std::sort(spans.begin(), spans.end(),
                  [](const Interval& a, const Interval& b) { return a.begin < b.begin; });
        gaps.clear();
        // Columns left of this are settled. With width 10, spans [2,5) and [4,7) leave gaps [0,2)
        // and [7,10).
        int reached = 0;
        for (const Interval& covered : spans) {
            if (covered.begin > reached) {
                gaps.push_back({reached, covered.begin});
            }
            // The maximum keeps a span nested in a wider one from moving this back and reopening
            // covered columns.
            reached = std::max(reached, covered.end);
        }
        if (reached < width) {
            gaps.push_back({reached, width});
        }
        for (int y = top; y < bottom; ++y) {
            Color32* row = pixels + static_cast<std::size_t>(y) * width;
            for (const Interval& gap : gaps) {
                Framebuffer::Fill(row + gap.begin, static_cast<std::size_t>(gap.end - gap.begin),
                                  colour);
            }
        }
    }
}

}  // namespace platform::render_detail
