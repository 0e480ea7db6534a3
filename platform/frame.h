#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/frame_stats.h"

namespace platform {

/// The slots where other modules plug their per-frame work into the frame loop.
enum class FrameSlot : std::uint8_t {
    Input,      ///< poll the backend's input before anything reads it
    FixedStep,  ///< once per 50 Hz physics step: step the world, deliver contact callbacks
    Tweens,     ///< advance tweens and sequences
    Animation,  ///< animators and timelines
    Cameras,    ///< camera follow, blends and shakes, after LateUpdate
    Render,     ///< draw the framebuffer
    Audio,      ///< mix the frame's audio
};
inline constexpr std::size_t kFrameSlotCount = 7;

/// One module's work in a frame slot. A stage joins the end of its slot when constructed and
/// leaves the loop when destroyed, so it runs exactly while it exists; stages in the same slot
/// run in the order they joined. A runtime reset (tests) empties every slot: `AddStage` puts a
/// stage that is still alive back.
class FrameStage {
public:
    virtual ~FrameStage();
    FrameStage(const FrameStage&) = delete;
    FrameStage& operator=(const FrameStage&) = delete;

    virtual void Run() = 0;

protected:
    /// Joins `slot`. `Run` is first called by the next frame that reaches the slot, never from
    /// inside this constructor, so the derived part is complete by then.
    explicit FrameStage(FrameSlot slot);
};

/// A stage made of a function, for small hooks and tests.
class FunctionStage final : public FrameStage {
public:
    FunctionStage(FrameSlot slot, std::function<void()> run)
        : FrameStage(slot), run_(std::move(run)) {}
    void Run() override {
        if (run_) {
            run_();
        }
    }

private:
    std::function<void()> run_;
};

/// The frame loop. `Frame` is the single entry every backend calls once per frame (the desktop
/// loop, the browser's main loop, the headless loop). The order of a frame is fixed:
///
///  1. clock: frame count + 1, time advanced by the frame time (scaled and capped for game time)
///  2. Input stages
///  3. start: Start() of components enabled since the last start stage
///  4. fixed steps: as many 0.02 s steps as the accumulated game time holds, at most
///     `kMaxFixedStepsPerFrame` (the rest is dropped so a long frame cannot spiral); each runs
///     the FixedStep stages (physics step and contact callbacks)
///  5. Update() of every active, enabled, started component
///  6. routines: resume those whose wait is over
///  7. Tweens stages, then Animation stages (animators and timelines)
///  8. LateUpdate()
///  9. Cameras stages, then Render stages, then Audio stages
/// 10. end of frame: destroys that are due (children with their parents), then a pending scene
///     switch (synchronous load or released background load)
class FrameLoop {
public:
    static constexpr int kMaxFixedStepsPerFrame = 5;

    /// Runs one frame. `unscaledDeltaSeconds` is the frame time; negative or non-finite values
    /// count as 0. A call from inside a frame is refused with an error.
    static void Frame(float unscaledDeltaSeconds);

    /// Moves `stage` to the end of `slot` (or puts it back after a runtime reset). Stages join
    /// their own slot when constructed, so this is only for reordering or moving one.
    static void AddStage(FrameSlot slot, FrameStage& stage);
    /// Takes `stage` out of the loop until it is added again; its destructor does this too.
    static void RemoveStage(FrameStage& stage);

    /// Fixed steps taken by the last frame.
    static int fixedStepsLastFrame();
    /// Where the last frame's time went: the render slot, and everything else as the update
    /// (the present is the backend's and stays 0 here).
    static FrameTimes lastFrameTimes();
    /// True while `Frame` runs.
    static bool inFrame();
};

}  // namespace platform
