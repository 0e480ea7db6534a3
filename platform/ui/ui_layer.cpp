#include "platform/ui/ui_layer.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/ui_painter.h"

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
constexpr std::size_t kShortRun = 16;

// Kept fills this long or shorter are stored in place rather than by the C library.
constexpr std::size_t kShortFill = 32;
static_assert(kSolidRun >= 16, "a short fill stores sixteen pixels from each end");

// Sets `count` (16 to kShortFill) pixels to `colour` in eight four-pixel stores, those from
// each end overlapping in the middle: a library fill costs more to call than that (a button's
// sides, a glyph's strokes at large sizes, pixel art's cells).
void FillShort(Color32* first, std::size_t count, Color32 colour) {
    std::uint32_t one;
    std::memcpy(&one, &colour, sizeof one);
    using Quad = std::uint32_t __attribute__((vector_size(16)));
    const Quad four = Quad{} + one;
    for (std::size_t at = 0; at < 16; at += 4) {
        std::memcpy(static_cast<void*>(first + at), &four, sizeof four);
        std::memcpy(static_cast<void*>(first + count - 16 + at), &four, sizeof four);
    }
}

}  // namespace

void UiLayer::Reset() {
    state_.Clear();
    redraw_.clear();
    status_ = Status::None;
    ClearBlocks();
}

void UiLayer::Draw(Framebuffer& target, UiDrawState& state, const Painter& paint) {
    if (!(state == state_)) {
        state_.Swap(state);
        status_ = Status::Seen;
        ClearBlocks();
        paint(target, Bounds(target), nullptr);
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
    paint(target, Bounds(target), nullptr);
}

namespace {

// `chain` blended in turn over `below`, as the painter blends each.
Color32 Over(Color32 below, std::span<const Color32> chain) {
    for (const Color32 colour : chain) {
        BlendOver(below, colour);
    }
    return below;
}

bool SameChain(std::span<const Color32> a, std::span<const Color32> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Scratch shared by every layer, kept clear between uses: alpha 0 below, and every drawing path
// leaves alpha 255 where it blends anything in, so a pixel still at 0 afterwards was never
// touched. The record is made only for a part with pixels that depend on the world.
struct Scratch {
    Framebuffer overBlack{1, 1};
    Framebuffer overWhite{1, 1};
    BlendRecord record;
};

constexpr Color32 kBlack{0, 0, 0, 0};
constexpr Color32 kWhite{255, 255, 255, 0};

}  // namespace

struct UiLayer::Scan {
    int width = 0;
    RectInt drawn;
    const Color32* black = nullptr;
    const Color32* white = nullptr;
    const Painter* paint = nullptr;
    Scratch* scratch = nullptr;
    bool recorded = false;

    const BlendRecord& Record() {
        if (!recorded) {
            BlendRecord& record = scratch->record;
            record.Resize(scratch->overBlack.Width(), scratch->overBlack.Height());
            (*paint)(scratch->overBlack, Bounds(scratch->overBlack), &record);
            recorded = true;
        }
        return scratch->record;
    }
};

template <class B>
template <class Same>
void UiLayer::Stacker<B>::Add(const B& block, Same&& same) {
    std::vector<B>& all = *blocks;
    // The blocks the last row extended lie left to right, as this row's stretches come.
    while (cursor < open.size()) {
        const B& above = all[open[cursor]];
        const std::size_t below = above.at.offset + above.at.rows * width;
        if (below >= block.at.offset) {
            if (below == block.at.offset && above.at.count == block.at.count &&
                same(above, block)) {
                ++all[open[cursor]].at.rows;
                next.push_back(open[cursor]);
                ++cursor;
                return;
            }
            break;
        }
        ++cursor;
    }
    next.push_back(static_cast<std::uint32_t>(all.size()));
    all.push_back(block);
}

void UiLayer::ClearBlocks() {
    copies_.clear();
    solids_.clear();
    blends_.clear();
    pixels_.clear();
}

void UiLayer::AddBlocks(Scan& scan, const std::vector<bool>* skip, std::vector<bool>& unkept,
                        int& unkeptCount) {
    const int width = scan.width;
    const int left = scan.drawn.x;
    const int right = scan.drawn.x + scan.drawn.width;
    const Color32* black = scan.black;
    const Color32* white = scan.white;
    const int tilesAcross = (width + kTile - 1) / kTile;
    const auto tileOf = [&](int x, int y) {
        return static_cast<std::size_t>(y / kTile) * tilesAcross + x / kTile;
    };
    const auto skipped = [&](int x, int y) { return skip != nullptr && (*skip)[tileOf(x, y)]; };
    // Pixels compared whole: one load and compare, not four.
    const auto bits = [](const Color32& c) {
        std::uint32_t v;
        std::memcpy(&v, &c, sizeof v);
        return v;
    };
    const auto w = static_cast<std::size_t>(width);
    Stacker<CopyBlock> copies{.blocks = &copies_, .width = w};
    Stacker<SolidBlock> solids{.blocks = &solids_, .width = w};
    Stacker<BlendBlock> blends{.blocks = &blends_, .width = w};
    const auto block = [](std::size_t offset, int count) {
        return Block{.offset = static_cast<std::uint32_t>(offset),
                     .count = static_cast<std::uint16_t>(count)};
    };
    // End of the stretch of one colour starting at x, within [x, end) of a row.
    const auto sameUntil = [&](std::size_t row, int x, int end) {
        const std::uint32_t colour = bits(black[row + x]);
        int same = x + 1;
        while (same < end && bits(black[row + same]) == colour) {
            ++same;
        }
        return same;
    };
    // Kept pixels [x, end) of a row: stretches of one colour long enough to pay for a block of
    // their own are filled; the rest is copied.
    const auto addKept = [&](std::size_t row, int x, int end) {
        while (x < end) {
            const int same = sameUntil(row, x, end);
            if (same - x >= kSolidRun) {
                solids.Add(
                    {.at = block(row + x, same - x), .colour = black[row + x]},
                    [](const SolidBlock& a, const SolidBlock& b) { return a.colour == b.colour; });
                x = same;
                continue;
            }
            // Copied up to the next stretch worth filling.
            const int start = x;
            while (x < end) {
                const int next = sameUntil(row, x, end);
                if (next - x >= kSolidRun) {
                    break;
                }
                x = next;
            }
            // The pixels are gathered once the blocks are whole.
            copies.Add({.at = block(row + start, x - start)},
                       [](const CopyBlock&, const CopyBlock&) { return true; });
        }
    };
    for (int y = scan.drawn.y; y < scan.drawn.y + scan.drawn.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        copies.Row();
        solids.Row();
        blends.Row();
        for (int x = left; x < right;) {
            const std::size_t at = row + x;
            if (black[at].a == 0) {
                // Untouched, as most of a text's box is: passed four at a time.
                ++x;
                while (x + 4 <= right && (black[row + x].a | black[row + x + 1].a |
                                          black[row + x + 2].a | black[row + x + 3].a) == 0) {
                    x += 4;
                }
                continue;
            }
            if (skipped(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            if (bits(black[at]) == bits(white[at])) {
                while (end < right && black[row + end].a != 0 &&
                       bits(black[row + end]) == bits(white[row + end]) && !skipped(end, y)) {
                    ++end;
                }
                addKept(row, x, end);
                x = end;
                continue;
            }
            // It depends on the world: kept as its blends when they make both scratch pixels.
            const BlendRecord& record = scan.Record();
            const std::span<const Color32> chain = record.Chain(at);
            if (chain.empty() || !(Over(kBlack, chain) == black[at]) ||
                !(Over(kWhite, chain) == white[at])) {
                const std::size_t tile = tileOf(x, y);
                unkeptCount += unkept[tile] ? 0 : 1;
                unkept[tile] = true;
                ++x;
                continue;
            }
            // The same blends over the same scratch pixels are the same check.
            while (end < right && black[row + end] == black[at] && white[row + end] == white[at] &&
                   !skipped(end, y) && SameChain(record.Chain(row + end), chain)) {
                ++end;
            }
            BlendBlock blend{.at = block(at, end - x),
                             .blends = static_cast<std::uint8_t>(chain.size())};
            std::copy(chain.begin(), chain.end(), blend.chain);
            blends.Add(blend, [](const BlendBlock& a, const BlendBlock& b) {
                return a.blends == b.blends && std::equal(a.chain, a.chain + a.blends, b.chain);
            });
            x = end;
        }
    }
    // Each copied block's pixels, row after row.
    pixels_.clear();
    for (CopyBlock& copy : copies_) {
        copy.first = static_cast<std::uint32_t>(pixels_.size());
        for (std::size_t r = 0; r < copy.at.rows; ++r) {
            const Color32* from = black + copy.at.offset + r * w;
            pixels_.insert(pixels_.end(), from, from + copy.at.count);
        }
    }
}

bool UiLayer::Make(int width, int height, const Painter& paint) {
    static Scratch scratch;
    if (scratch.overBlack.Width() != width || scratch.overBlack.Height() != height) {
        scratch.overBlack = Framebuffer(width, height);
        scratch.overWhite = Framebuffer(width, height);
        scratch.overBlack.Clear(kBlack);
        scratch.overWhite.Clear(kWhite);
    }
    Framebuffer& overBlack = scratch.overBlack;
    Framebuffer& overWhite = scratch.overWhite;
    const RectInt drawn = paint(overBlack, Bounds(overBlack), nullptr);
    paint(overWhite, Bounds(overWhite), nullptr);
    ClearBlocks();
    const int tilesAcross = (width + kTile - 1) / kTile;
    const int tilesDown = (height + kTile - 1) / kTile;
    // Which tiles hold a pixel that depends on the world and cannot be blended again.
    std::vector<bool>& marked = tileMarks_;
    marked.assign(static_cast<std::size_t>(tilesAcross) * tilesDown, false);
    int markedCount = 0;
    Scan scan{.width = width,
              .drawn = drawn,
              .black = overBlack.Pixels().data(),
              .white = overWhite.Pixels().data(),
              .paint = &paint,
              .scratch = &scratch};
    AddBlocks(scan, nullptr, marked, markedCount);
    const bool keep = markedCount * kTile * kTile * kMostRedrawnShare <= width * height;
    // Neighbouring marked tiles of a tile row are redrawn as one rectangle.
    redraw_.clear();
    for (int ty = 0; keep && markedCount > 0 && ty < tilesDown; ++ty) {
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
    if (!redraw_.empty()) {
        // Pixels inside a redrawn area come out right from the redraw (and a blend kept there
        // would be blended twice): the blocks are made again without them. Areas start on tile
        // edges and end on them or on the screen's.
        std::vector<bool>& redrawn = redrawnTiles_;
        redrawn.assign(marked.size(), false);
        for (const RectInt& r : redraw_) {
            for (int ty = r.y / kTile; ty * kTile < r.y + r.height; ++ty) {
                for (int tx = r.x / kTile; tx * kTile < r.x + r.width; ++tx) {
                    redrawn[static_cast<std::size_t>(ty) * tilesAcross + tx] = true;
                }
            }
        }
        ClearBlocks();
        AddBlocks(scan, &redrawn, marked, markedCount);
    }
    // Back to clear for the next layer.
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width + drawn.x;
        Framebuffer::Fill(overBlack.Pixels().data() + row, static_cast<std::size_t>(drawn.width),
                          kBlack);
        Framebuffer::Fill(overWhite.Pixels().data() + row, static_cast<std::size_t>(drawn.width),
                          kWhite);
    }
    if (scan.recorded) {
        scratch.record.Forget(drawn);
    }
    if (!keep) {
        ClearBlocks();
    }
    return keep;
}

void UiLayer::Composite(Framebuffer& target, const Painter& paint) const {
    for (const RectInt& area : redraw_) {
        paint(target, area, nullptr);
    }
    // The three kinds never share a pixel, so they go in any order.
    Color32* out = target.Pixels().data();
    const auto width = static_cast<std::size_t>(target.Width());
    for (const SolidBlock& solid : solids_) {
        Color32* row = out + solid.at.offset;
        if (solid.at.count <= kShortFill) {
            for (int r = 0; r < solid.at.rows; ++r, row += width) {
                FillShort(row, solid.at.count, solid.colour);
            }
            continue;
        }
        for (int r = 0; r < solid.at.rows; ++r, row += width) {
            Framebuffer::Fill(row, solid.at.count, solid.colour);
        }
    }
    for (const CopyBlock& copy : copies_) {
        Color32* row = out + copy.at.offset;
        const Color32* from = pixels_.data() + copy.first;
        const std::size_t count = copy.at.count;
        for (int r = 0; r < copy.at.rows; ++r, row += width, from += count) {
            if (count < kShortRun) {
                // Text is mostly runs of a few pixels: copied in place, not by a library call
                // each.
                std::copy_n(from, count, row);
            } else {
                std::memcpy(static_cast<void*>(row), from, count * sizeof(Color32));
            }
        }
    }
    for (const BlendBlock& blend : blends_) {
        Color32* row = out + blend.at.offset;
        for (int r = 0; r < blend.at.rows; ++r, row += width) {
            for (int k = 0; k < blend.blends; ++k) {
                BlendRun(row, blend.at.count, blend.chain[k]);
            }
        }
    }
}

}  // namespace platform::ui_detail
