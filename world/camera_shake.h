#pragma once

#include "platform/objects.h"
#include "platform/routines.h"

namespace world {

/// Shakes its object's local position and puts it back afterwards. The offsets replace the
/// local x and y, so the object is expected to sit at local (0, 0) under a moving parent.
/// Skipped while the "Reduce motion" setting is on.
class CameraShake final : public platform::Component {
public:
    static constexpr int kMinFrequency = 1;
    static constexpr int kMaxFrequency = 12;

    /// Defaults for `Shake()`.
    float duration = 0.5f;
    float magnitudeX = 0.2f;
    float magnitudeY = 0.2f;
    /// Frames between two offsets; held to 1..12.
    int frequency = 1;

    /// Starts a shake with the defaults above.
    void Shake();
    /// Starts a shake of `duration` seconds; a new offset every `frequency` frames, drawn in
    /// [-magnitude, magnitude] on each axis. A running shake is stopped (and its position
    /// restored) first.
    void Shake(float duration, float magnitudeX, float magnitudeY, int frequency);
    bool isShaking() const { return IsRoutineRunning(routine_); }

    void OnDisable() override;

    /// The routine itself, for callers that await it.
    platform::Routine ShakeRoutine(float duration, float magnitudeX, float magnitudeY,
                                   int frequency);

private:
    void Restore();

    platform::RoutineHandle routine_;
    platform::Vec2 rest_;
    bool displaced_ = false;
};

}  // namespace world
