// The clear that leaves out what opaque art will cover: every other pixel is cleared, none of
// the covered ones is touched, however the covers overlap, touch or reach the edges.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/covered_clear.h"

namespace platform {
namespace {

struct Case {
    const char* what;
    std::vector<RectInt> covers;
};

TEST(CoveredClear, ClearsExactlyWhatNoCoverHolds) {
    const Case cases[] = {
        {"none", {}},
        {"one inside", {{3, 2, 4, 5}}},
        {"full width rows", {{0, 4, 13, 3}}},
        {"the whole target", {{0, 0, 13, 11}}},
        {"side by side, touching", {{0, 5, 4, 6}, {4, 3, 5, 8}, {9, 6, 4, 5}}},
        {"overlapping", {{1, 1, 6, 6}, {4, 3, 6, 6}, {2, 2, 2, 2}}},
        {"nested", {{1, 1, 10, 9}, {3, 3, 2, 2}}},
        {"a gap of one column", {{0, 2, 5, 4}, {6, 2, 7, 4}}},
        {"at every edge", {{0, 0, 2, 11}, {11, 0, 2, 11}, {0, 0, 13, 1}, {0, 10, 13, 1}}},
        {"empty rectangles", {{3, 3, 0, 4}, {5, 5, 4, 0}}},
    };
    const Color32 stale{255, 0, 255, 255};
    const Color32 clear{10, 20, 30, 255};
    for (const Case& c : cases) {
        Framebuffer fb(13, 11);
        fb.Clear(stale);
        render_detail::ClearUncovered(fb, clear, c.covers);
        for (int y = 0; y < fb.Height(); ++y) {
            for (int x = 0; x < fb.Width(); ++x) {
                bool covered = false;
                for (const RectInt& r : c.covers) {
                    covered = covered ||
                              (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
                }
                ASSERT_EQ(fb.At(x, y), covered ? stale : clear)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace platform
