#pragma once

// The interface as last drawn, kept for frames that would draw it again unchanged. Private to
// the toolkit.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/ui_draw_state.h"

namespace platform::ui_detail {

/// What the interface puts on the screen while its draw state holds, as rows of finished
/// pixels. An interface pixel is kept when it comes out the same whatever the world under it
/// (every blend is monotonic in the colour below, so one that gives the same result over black
/// and over white gives it over anything); pixels it never touches show the world. The pixels
/// that depend on the world (a soft shadow, a translucent shade) are drawn again each frame
/// within small tiles around them; an interface where those cover much of the screen is simply
/// drawn afresh every frame.
class UiLayer {
public:
    /// Draws the interface into whatever framebuffer it is given, changing nothing outside
    /// `limit` (framebuffer pixels), and returns a rectangle holding every pixel it drew.
    using Painter = std::function<RectInt(Framebuffer&, RectInt limit)>;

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
        std::size_t offset = 0;   ///< first framebuffer pixel (row * width + column)
        std::uint32_t first = 0;  ///< first pixel in `pixels_`
        std::uint32_t count = 0;
        /// Every pixel of the run is `pixels_[first]` (a solid panel): stored, not copied.
        bool solid = false;
    };
    enum class Status { None, Seen, Kept, Unkeepable };

    bool Make(int width, int height, const Painter& paint);
    void Composite(Framebuffer& target, const Painter& paint) const;

    UiDrawState state_;
    Status status_ = Status::None;
    std::vector<Run> runs_;
    std::vector<Color32> pixels_;
    /// Where the pixels that depend on the world lie: runs of whole tiles along tile rows.
    std::vector<RectInt> redraw_;
    std::vector<bool> tileMarks_;
};

}  // namespace platform::ui_detail
