/*
 * Keeps one shared list of decaying camera shakes and sums them into a single displacement.
 * `Generate` appends an entry at age zero, `Advance` ages the entries and drops those that reached
 * their duration, and `Offset` only reads, so several cameras can sample it between two advances.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/virtual_cameras.h"

namespace platform {
namespace {

struct Running {
    CameraImpulse impulse;
    float force;
    float elapsed;
};

std::vector<Running>& Impulses() {
    static std::vector<Running> impulses;
    return impulses;
}

Vec2 Displacement(const Running& r) {
    const CameraImpulse& i = r.impulse;
    const float t = r.elapsed;
    const Vec2 along = i.direction.Normalized();
    const Vec2 across{-along.y, along.x};
    // With amplitude 1, force 2 and decay 3 the envelope starts at 2 and is about 0.1 after one
    // second.
    const float envelope = i.amplitude * r.force * std::exp(-i.decay * t);
    const float phase = 2.0f * std::numbers::pi_v<float> * i.frequency * t;
    // A smaller, off-beat sideways wobble keeps the shake from looking like a straight line.
    return along * (envelope * std::sin(phase)) +
           across * (0.35f * envelope * std::sin(1.7f * phase));
}

}  // namespace

void CameraImpulses::Generate(const CameraImpulse& impulse, float force) {
    // A negative force passes and mirrors the shake; a NaN duration fails the comparison and is
    // dropped.
    if (impulse.duration > 0.0f && force != 0.0f) {
        Impulses().push_back({impulse, force, 0.0f});
    }
}

Vec2 CameraImpulses::Offset() {
    Vec2 sum;
    for (const Running& r : Impulses()) {
        sum += Displacement(r);
    }
    return sum;
}

void CameraImpulses::Advance(float deltaTime) {
    auto& impulses = Impulses();
    for (Running& r : impulses) {
        r.elapsed += deltaTime;
    }
    std::erase_if(impulses, [](const Running& r) { return r.elapsed >= r.impulse.duration; });
}

int CameraImpulses::activeCount() {
    return static_cast<int>(Impulses().size());
}

void CameraImpulses::Clear() {
    Impulses().clear();
}

}  // namespace platform
