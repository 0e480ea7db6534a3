#pragma once

namespace platform {

/// The game clock. It is advanced once per frame by `FrameLoop::Frame` from the frame time the
/// backend measured (or the fixed 1/60 s of the headless backend); game code never reads the OS
/// clock, so pause, time scale and replays behave.
class Time {
public:
    /// Seconds of game time since the previous frame: the frame time times `timeScale()`, capped
    /// at `maximumDeltaTime()`. 0 while the game is paused with a time scale of 0. Inside a fixed
    /// step (the physics stage) it reads `fixedDeltaTime()`.
    static float deltaTime();
    /// Seconds since the previous frame regardless of the time scale (for paused menus).
    static float unscaledDeltaTime();
    /// Seconds of game time since start-up; stops while the time scale is 0.
    static float time();
    /// Seconds of frame time since start-up, unaffected by the time scale.
    static float unscaledTime();
    /// Number of frames started so far; 0 before the first frame.
    static int frameCount();
    static float timeScale();
    /// Sets the factor from frame time to game time. Negative and non-finite values become 0.
    static void SetTimeScale(float scale);
    /// The physics step: 0.02 s (50 Hz).
    static float fixedDeltaTime();
    /// Game time at the current (or last) fixed step.
    static float fixedTime();
    /// The cap on one frame's scaled delta, so that a long stall does not teleport objects.
    static float maximumDeltaTime();
    /// True while the frame loop runs the physics fixed steps.
    static bool inFixedStep();
};

}  // namespace platform
