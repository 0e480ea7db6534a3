#pragma once

// The interface as last drawn, kept for frames that would draw it again unchanged. Private to
// the toolkit.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/ui/blend_record.h"
#include "platform/ui_draw_state.h"

namespace platform::ui_detail {

/// What the interface puts on the screen while its draw state holds, as rows of finished
/// pixels. An interface pixel is kept when it comes out the same whatever the world under it
/// (every blend is monotonic in the colour below, so one that gives the same result over black
/// and over white gives it over anything); pixels it never touches show the world. A pixel
/// that depends on the world (a soft shadow, a translucent shade) keeps the few translucent
/// colours blended straight over the world there, and blends them again each frame; the rest
/// (more colours stacked than that) are drawn again each frame within small tiles around them,
/// and an interface where those cover much of the screen is simply drawn afresh every frame.
class UiLayer {
public:
    /// Draws the interface into whatever framebuffer it is given, changing nothing outside
    /// `limit` (framebuffer pixels), and returns a rectangle holding every pixel it drew. Given
    /// a record, it draws nothing and notes there what each pixel is made of.
    using Painter = std::function<RectInt(Framebuffer&, RectInt limit, BlendRecord* record)>;

    /// Draws the interface over `target`: from the kept layer when `state` is the one it was
    /// made for, else by `paint` (and makes the layer once the same state comes twice running).
    void Draw(Framebuffer& target, UiDrawState& state, const Painter& paint);
    /// True when `state` is the one the layer last drew: the part would draw the same again.
    bool Holds(const UiDrawState& state) const {
        return status_ != Status::None && state == state_;
    }
    /// Forgets the layer and the state (an interface that cannot be kept).
    void Reset();

private:
    /// The same stretch of `count` pixels on `rows` rows running, the first at `offset`
    /// (row * width + column): a panel's rows are one of these, not one each.
    struct Block {
        std::uint32_t offset = 0;
        std::uint16_t count = 0;
        std::uint16_t rows = 1;
    };
    /// Pixels copied, row after row, from `pixels_[first]`.
    struct CopyBlock {
        Block at;
        std::uint32_t first = 0;
    };
    /// Pixels of one colour (a solid panel): stored, not copied.
    struct SolidBlock {
        Block at;
        Color32 colour;
    };
    /// Pixels that show the world through: `blends` colours blended over each in turn.
    struct BlendBlock {
        Block at;
        std::uint8_t blends = 0;
        Color32 chain[BlendRecord::kMostBlends];
    };
    /// Grows blocks down: a stretch matching one that the row above ended with extends it.
    template <class B>
    struct Stacker {
        std::vector<B>* blocks = nullptr;
        std::vector<std::uint32_t> open;  ///< blocks the last row extended, left to right
        std::vector<std::uint32_t> next;  ///< the same for this row
        std::size_t cursor = 0;
        std::size_t width = 0;

        void Row() {
            open.swap(next);
            next.clear();
            cursor = 0;
        }
        /// Adds `block` (one row, at this row) to the one above it when `same` says it matches.
        template <class Same>
        void Add(const B& block, Same&& same);
    };
    enum class Status { None, Seen, Kept, Unkeepable };

    bool Make(int width, int height, const Painter& paint);
    /// Turns the drawn pixels into blocks, leaving out the tiles `skip` marks (none when
    /// null). Pixels that depend on the world and cannot be blended again from the record mark
    /// their tiles in `unkept` instead.
    struct Scan;
    void AddBlocks(Scan& scan, const std::vector<bool>* skip, std::vector<bool>& unkept,
                   int& unkeptCount);
    void ClearBlocks();
    void Composite(Framebuffer& target, const Painter& paint) const;

    UiDrawState state_;
    Status status_ = Status::None;
    std::vector<CopyBlock> copies_;
    std::vector<SolidBlock> solids_;
    std::vector<BlendBlock> blends_;
    std::vector<Color32> pixels_;
    /// Where the pixels that depend on the world lie: runs of whole tiles along tile rows.
    std::vector<RectInt> redraw_;
    std::vector<bool> tileMarks_;
    std::vector<bool> redrawnTiles_;
};

}  // namespace platform::ui_detail
