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
    struct Run {
        enum class Kind : std::uint8_t {
            Copy,   ///< `count` pixels from `pixels_[first]` copied
            Solid,  ///< every pixel is `pixels_[first]` (a solid panel): stored, not copied
            Blend,  ///< `blends` colours from `pixels_[first]` blended in turn over every pixel
        };
        std::size_t offset = 0;   ///< first framebuffer pixel (row * width + column)
        std::uint32_t first = 0;  ///< first colour in `pixels_`
        std::uint32_t count = 0;
        Kind kind = Kind::Copy;
        std::uint8_t blends = 0;
    };
    enum class Status { None, Seen, Kept, Unkeepable };

    bool Make(int width, int height, const Painter& paint);
    /// Turns the drawn pixels of rows [y0, y1) into runs, leaving out the tiles `skip` marks
    /// (none when null). Pixels that depend on the world and cannot be blended again from the
    /// record mark their tiles in `unkept` instead.
    struct Scan;
    void AddRuns(Scan& scan, const std::vector<bool>* skip, std::vector<bool>& unkept,
                 int& unkeptCount);
    void Composite(Framebuffer& target, const Painter& paint) const;

    UiDrawState state_;
    Status status_ = Status::None;
    std::vector<Run> runs_;
    std::vector<Color32> pixels_;
    /// Where the pixels that depend on the world lie: runs of whole tiles along tile rows.
    std::vector<RectInt> redraw_;
    std::vector<bool> tileMarks_;
    std::vector<bool> redrawnTiles_;
};

}  // namespace platform::ui_detail
