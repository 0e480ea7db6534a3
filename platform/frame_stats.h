#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// Where one frame's time went, in seconds: the update (input, physics, scripts, animation,
/// audio: everything but drawing), the render slot (the world and the interface into the
/// framebuffer) and the backend's present (showing the framebuffer in the window or page).
struct FrameTimes {
    double update = 0.0;
    double render = 0.0;
    double present = 0.0;
    /// The frame left the framebuffer exactly as the one before (nothing on screen moved).
    bool unchanged = false;

    double total() const { return update + render + present; }
};

/// Per-frame times of a run and their summary, for `--frame-stats`.
class FrameStats {
public:
    /// A frame at 60 frames a second has this long for all three parts.
    static constexpr double kBudgetSeconds = 1.0 / 60.0;

    /// The median, 99th percentile (nearest rank) and worst of one part, in seconds.
    struct Spread {
        double median = 0.0;
        double p99 = 0.0;
        double worst = 0.0;
    };
    struct Summary {
        std::size_t frames = 0;
        Spread update;
        Spread render;
        Spread present;
        Spread frame;
        /// Frames whose update, render and present together took longer than the budget.
        std::size_t overBudget = 0;
        /// Frames that left the picture as it was: a still screen costs next to nothing.
        std::size_t unchanged = 0;
    };

    void Add(const FrameTimes& times) { frames_.push_back(times); }
    const std::vector<FrameTimes>& frames() const { return frames_; }
    Summary Summarize() const;

    /// The summary and every frame as JSON text, in milliseconds:
    /// {"summary": {"frames", "update": {"median", "p99", "worst"}, "render", "present", "frame",
    ///  "over16_7ms", "unchanged"}, "frames": [[update, render, present], ...]}.
    std::string ToJson() const;

private:
    std::vector<FrameTimes> frames_;
};

}  // namespace platform
