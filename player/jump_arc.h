#pragma once

#include "platform/math.h"
#include "platform/routines.h"

namespace platform {
class Transform;
}

namespace player {

/// The circle a jump flies along, worked out once from its chord and radius.
struct JumpArc {
    platform::Vec2 centre;
    float radius = 0.0f;
    float startAngle = 0.0f;
    /// Radians turned over the whole flight (half a turn, clockwise).
    float travel = 0.0f;

    /// The arc from `start` to `end` with `radius` (its sign picks the side of the chord). A
    /// radius shorter than half the chord grows to half the chord: the flight is then the
    /// half circle over the chord. Coincident points give a zero arc.
    static JumpArc Make(platform::Vec2 start, platform::Vec2 end, float radius);
    /// The point at `progress` (0 at the start, 1 after half a turn).
    platform::Vec2 At(float progress) const;

    /// Moves `mover` along the arc over `duration` seconds of game time, one point a frame,
    /// and puts it exactly on `end` when the time is up.
    static platform::Routine Fly(platform::Transform& mover, platform::Vec2 start,
                                 platform::Vec2 end, float radius, float duration);
};

}  // namespace player
