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
            redraw_.push_back(
                {x0, y0, std::min(width, tx * kTile) - x0, std::min(height, y0 + kTile) - y0});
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
            Run run{.offset = row + x, .first = static_cast<std::uint32_t>(pixels_.size())};
            while (x < right && kept(x, y, row + x)) {
                pixels_.push_back(black[row + x]);
                ++x;
            }
            run.count = static_cast<std::uint32_t>(pixels_.size()) - run.first;
            runs_.push_back(run);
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
        std::memcpy(static_cast<void*>(out + run.offset), pixels_.data() + run.first,
                    run.count * sizeof(Color32));
    }
}

}  // namespace platform::ui_detail
