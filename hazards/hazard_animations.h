#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/animation.h"

namespace hazards {

/// The animation state machines of the hazards, over the frames of their sprite sheets.
class HazardAnimations {
public:
    HazardAnimations() = delete;

    /// Enemy sheets hold six frames: idle, aggro, attack wind-up, attack strike, hurt, death.
    enum EnemyFrame { Idle = 0, Aggro, WindUp, Strike, Hurt, Death, EnemyFrameCount };

    /// States Idle, Aggro, Attack (looping, one pass `attackSeconds` long, raising
    /// `attackEvent` at `strikeAt` of each pass), Hurt and Death, driven by the int "Aggro"
    /// (0 idle, 1 aggro, 2 attack, 3 dead) and the trigger "Hurt".
    static std::shared_ptr<const platform::AnimatorController> Enemy(
        std::span<const platform::Sprite> frames, float attackSeconds, float strikeAt,
        std::string_view attackEvent);
    /// Armed (looping) and, on the trigger "Snap", Snap (frames 1 and 2, once).
    static std::shared_ptr<const platform::AnimatorController> BearTrap(
        std::span<const platform::Sprite> frames);
    /// Rest, Shake (trigger "Shake") and Crumble (trigger "Crumble") on frames 0, 1 and 2.
    static std::shared_ptr<const platform::AnimatorController> FallingPlatform(
        std::span<const platform::Sprite> frames);
    /// Every frame in turn, looping over `seconds` (the spikes' glint, the pickups' sparkle).
    static std::shared_ptr<const platform::AnimatorController> Loop(
        std::span<const platform::Sprite> frames, float seconds);
    /// Fly (frames 0 and 1, looping) and, on the trigger "Destroy", Burst (frames 2 and 3).
    static std::shared_ptr<const platform::AnimatorController> Projectile(
        std::span<const platform::Sprite> frames);
    /// Rise (frame 0) then Stone (frame 1).
    static std::shared_ptr<const platform::AnimatorController> Tombstone(
        std::span<const platform::Sprite> frames);
};

}  // namespace hazards
