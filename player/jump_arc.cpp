/*
 * Computes a circular flight path and moves a transform along it. `Make` derives the circle once,
 * `At` turns progress into a point on it, and `Fly` samples one point per frame before finishing
 * on `end`.
 */
#include "player/jump_arc.h"

#include <cmath>

#include "platform/objects.h"
#include "platform/time.h"

namespace player {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

JumpArc JumpArc::Make(platform::Vec2 start, platform::Vec2 end, float radius) {
    JumpArc arc;
    float r = std::fabs(radius);
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Leaves before the divisions by `length`; radius and travel stay 0, so `At` gives `start` for
    // every progress.
    if (length <= 0.0f) {
        arc.centre = start;
        return arc;
    }
    if (length > 2.0f * r) {
        radius = r = length / 2.0f;
    }
    // Distance from chord to centre: chord (0,0) to (6,0) with radius 5 gives 4, so the centre is
    // (3,-4), or (3,4) for radius -5.
    const float h = std::sqrt(std::max(0.0f, radius * radius - 0.25f * length * length));
    const float s = radius >= 0.0f ? h : -h;
    arc.centre = {start.x + 0.5f * dx + (dy / length) * s, start.y + 0.5f * dy - (dx / length) * s};
    arc.radius = r;
    arc.startAngle = std::atan2(start.y - arc.centre.y, start.x - arc.centre.x);
    arc.travel = -kPi;
    return arc;
}

platform::Vec2 JumpArc::At(float progress) const {
    const float theta = startAngle + progress * travel;
    return {centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta)};
}

platform::Routine JumpArc::Fly(platform::Transform& mover, platform::Vec2 start, platform::Vec2 end,
                               float radius, float duration) {
    // `mover` is held by reference across frames and must outlive the flight.
    const JumpArc arc = Make(start, end, radius);
    float progress = 0.0f;
    while (true) {
        mover.SetPosition(arc.At(progress));
        progress += platform::Time::deltaTime() / duration;
        co_await platform::NextFrame{};
        if (progress >= 1.0f) {
            mover.SetPosition(end);
            co_return;
        }
    }
}

}  // namespace player
