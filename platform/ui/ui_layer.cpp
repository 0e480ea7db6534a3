#include "platform/ui/ui_layer.h"

#include <algorithm>
#include <cstring>

namespace platform::ui_detail {

namespace {

RectInt Bounds(const Framebuffer& fb) {
    return {0, 0, fb.Width(), fb.Height()};
}

// Redrawing more than this share of the screen every frame is not worth keeping the rest.
constexpr int kMostRedrawnShare = 4;
// The pixels that depend on the world are redrawn in tiles of this side.
constexpr int kTile = 16;
// Kept pixels of one colour this many in a row are stored as a fill instead of copied.
constexpr int kSolidRun = 16;
// Runs shorter than this are copied pixel by pixel.
constexpr std::uint32_t kShortRun = 16;

}  // namespace

void UiLayer::Reset() {
    state_.Clear();
    redraw_.clear();
    status_ = Status::None;
    runs_.clear();
    pixels_.clear();
}

void UiLayer::Draw(Framebuffer& target, UiDrawState& state, const Painter& paint) {
    if (!(state == state_)) {
        state_.Swap(state);
        status_ = Status::Seen;
        runs_.clear();
        pixels_.clear();
        paint(target, Bounds(target));
        return;
    }
    // The state came again: from its second frame on it is worth keeping.
    if (status_ == Status::Seen) {
        status_ = Make(target.Width(), target.Height(), paint) ? Status::Kept : Status::Unkeepable;
    }
    if (status_ == Status::Kept) {
        Composite(target, paint);
        return;
    }
    paint(target, Bounds(target));
}

bool UiLayer::Make(int width, int height, const Painter& paint) {
    // Scratch shared by every layer, kept clear between uses: alpha 0 below, and every drawing
    // path leaves alpha 255 where it blends anything in, so a pixel still at 0 afterwards was
    // never touched.
    static Framebuffer overBlack(1, 1);
    static Framebuffer overWhite(1, 1);
    constexpr Color32 kBlack{0, 0, 0, 0};
    constexpr Color32 kWhite{255, 255, 255, 0};
    if (overBlack.Width() != width || overBlack.Height() != height) {
        overBlack = Framebuffer(width, height);
        overWhite = Framebuffer(width, height);
        overBlack.Clear(kBlack);
        overWhite.Clear(kWhite);
    }
    const RectInt drawn = paint(overBlack, Bounds(overBlack));
    paint(overWhite, Bounds(overWhite));
    runs_.clear();
    pixels_.clear();
    const Color32* black = overBlack.Pixels().data();
    const Color32* white = overWhite.Pixels().data();
    const int left = drawn.x;
    const int right = drawn.x + drawn.width;
    // Which tiles hold a pixel that depends on the world.
    const int tilesAcross = (width + kTile - 1) / kTile;
    const int tilesDown = (height + kTile - 1) / kTile;
    std::vector<bool>& marked = tileMarks_;
    marked.assign(static_cast<std::size_t>(tilesAcross) * tilesDown, false);
    int markedCount = 0;
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = left; x < right; ++x) {
            if (black[row + x].a != 0 && !(black[row + x] == white[row + x])) {
                const std::size_t tile =
                    static_cast<std::size_t>(y / kTile) * tilesAcross + x / kTile;
                markedCount += marked[tile] ? 0 : 1;
                marked[tile] = true;
            }
        }
    }
    const bool keep = markedCount * kTile * kTile * kMostRedrawnShare <= width * height;
    // Neighbouring marked tiles of a tile row are redrawn as one rectangle.
    redraw_.clear();
    for (int ty = 0; keep && ty < tilesDown; ++ty) {
        for (int tx = 0; tx < tilesAcross;) {
            if (!marked[static_cast<std::size_t>(ty) * tilesAcross + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < tilesAcross && marked[static_cast<std::size_t>(ty) * tilesAcross + tx]) {
                ++tx;
            }
            const int x0 = start * kTile;
            const int y0 = ty * kTile;
            const RectInt area{x0, y0, std::min(width, tx * kTile) - x0,
                               std::min(height, y0 + kTile) - y0};
            // The same stretch on the tile row above grows down instead: fewer, taller redraws.
            const auto above = std::find_if(redraw_.begin(), redraw_.end(), [&](const RectInt& r) {
                return r.x == area.x && r.width == area.width && r.y + r.height == area.y;
            });
            if (above != redraw_.end()) {
                above->height += area.height;
            } else {
                redraw_.push_back(area);
            }
        }
    }
    // Each redraw paints the whole part over its area, so a few small areas cost more in
    // walking the part than in pixels: one area around them all when it is not much larger.
    if (redraw_.size() > 1) {
        int x0 = width, y0 = height, x1 = 0, y1 = 0;
        long long covered = 0;
        for (const RectInt& r : redraw_) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width);
            y1 = std::max(y1, r.y + r.height);
            covered += static_cast<long long>(r.width) * r.height;
        }
        const long long around = static_cast<long long>(x1 - x0) * (y1 - y0);
        if (around * 2 <= covered * 3) {
            redraw_.assign(1, RectInt{x0, y0, x1 - x0, y1 - y0});
        }
    }
    // Pixels inside a redrawn tile come out right from the redraw.
    const auto kept = [&](int x, int y, std::size_t at) {
        return black[at].a != 0 &&
               !marked[static_cast<std::size_t>(y / kTile) * tilesAcross + x / kTile];
    };
    for (int y = drawn.y; keep && y < drawn.y + drawn.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = left; x < right;) {
            if (!kept(x, y, row + x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < right && kept(end, y, row + end)) {
                ++end;
            }
            // Stretches of one colour long enough to pay for a run of their own are filled;
            // the rest is copied.
            while (x < end) {
                int same = x + 1;
                while (same < end && black[row + same] == black[row + x]) {
                    ++same;
                }
                const bool solid = same - x >= kSolidRun;
                Run run{.offset = row + x,
                        .first = static_cast<std::uint32_t>(pixels_.size()),
                        .solid = solid};
                if (solid) {
                    pixels_.push_back(black[row + x]);
                    run.count = static_cast<std::uint32_t>(same - x);
                    runs_.push_back(run);
                    x = same;
                    continue;
                }
                // Copied up to the next stretch worth filling.
                while (x < end) {
                    int next = x + 1;
                    while (next < end && black[row + next] == black[row + x]) {
                        ++next;
                    }
                    if (next - x >= kSolidRun) {
                        break;
                    }
                    pixels_.insert(pixels_.end(), black + row + x, black + row + next);
                    x = next;
                }
                run.count = static_cast<std::uint32_t>(pixels_.size()) - run.first;
                runs_.push_back(run);
            }
        }
    }
    // Back to clear for the next layer.
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width + left;
        Framebuffer::Fill(overBlack.Pixels().data() + row, static_cast<std::size_t>(drawn.width),
                          kBlack);
        Framebuffer::Fill(overWhite.Pixels().data() + row, static_cast<std::size_t>(drawn.width),
                          kWhite);
    }
    if (!keep) {
        runs_.clear();
        pixels_.clear();
    }
    return keep;
}

void UiLayer::Composite(Framebuffer& target, const Painter& paint) const {
    for (const RectInt& area : redraw_) {
        paint(target, area);
    }
    Color32* out = target.Pixels().data();
    for (const Run& run : runs_) {
        if (run.solid) {
            Framebuffer::Fill(out + run.offset, run.count, pixels_[run.first]);
        } else if (run.count < kShortRun) {
            // Text is mostly runs of a few pixels: copied in place, not by a library call each.
            std::copy_n(pixels_.data() + run.first, run.count, out + run.offset);
        } else {
            std::memcpy(static_cast<void*>(out + run.offset), pixels_.data() + run.first,
                        run.count * sizeof(Color32));
        }
    }
}

}  // namespace platform::ui_detail
