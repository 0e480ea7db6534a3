#pragma once

#include <memory>

#include "platform/animation.h"

namespace hazards {

/// The troll's animator: "Idle", "Roar" (played by the intro) and "Chase" on the bool "Chase". The
/// chase clip's events name the troll's operations, in the order its rules assume: "ToggleCam" (end
/// of the part a jump can still interrupt), "ShakeImpulse", "DeadLock", "InstantKill",
/// "LightFxOff".
struct TrollAnimation {
    /// Seconds of one chase.
    static constexpr float kChaseSeconds = 3.0f;
    static constexpr float kToggleCamAt = 0.4f;
    static constexpr float kShakeAt = 0.45f;
    static constexpr float kDeadLockAt = 0.6f;
    static constexpr float kInstantKillAt = 0.75f;
    static constexpr float kLightOffAt = 0.95f;
    /// Seconds of the intro's roar ("Roar", back to "Idle" when it has played).
    static constexpr float kRoarSeconds = 0.8f;

    /// `approach` is called with the chase's progress 0..1 every frame of the chase (the
    /// troll's body closing in); frames come from the "troll" sprite sheet.
    static std::shared_ptr<const platform::AnimatorController> Controller(
        std::function<void(float progress)> approach = {});
};

}  // namespace hazards
