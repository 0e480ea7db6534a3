/*
 * Displaces the object's local position at random for a set time, then puts it back. Both Shake
 * overloads lead to ShakeRoutine, which saves the rest position and sets displaced_; Restore acts
 * only while that flag is set, so finishing, restarting and disabling can all call it.
 */
#include "world/camera_shake.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/time.h"
#include "world/reduce_motion.h"

namespace world {

void CameraShake::Shake() {
    Shake(duration, magnitudeX, magnitudeY, frequency);
}

void CameraShake::Shake(float seconds, float shakeX, float shakeY, int frames) {
    if (routine_) {
        StopRoutine(routine_);
        routine_ = {};
        // A stopped routine never reaches its own Restore; without this call the next one would
        // save a displaced position as its rest.
        Restore();
    }
    // Tested after the stop, so a running shake still ends once the setting is on.
    if (ReduceMotion::Enabled()) {
        return;
    }
    routine_ = StartRoutine(ShakeRoutine(seconds, shakeX, shakeY, frames));
}

platform::Routine CameraShake::ShakeRoutine(float seconds, float shakeX, float shakeY, int frames) {
    // A frequency of 0 would wait for no frame at all; clamping before the first offset keeps
    // the shake from ever leaving the object displaced.
    const int every = std::clamp(frames, kMinFrequency, kMaxFrequency);
    rest_ = transform().localPosition();
    displaced_ = true;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        transform().SetLocalPosition({platform::Random::Range(-1.0f, 1.0f) * shakeX,
                                      platform::Random::Range(-1.0f, 1.0f) * shakeY});
        // Counts the coming wait at the current frame's length: 0.02 s with every = 3 adds 0.06 s.
        elapsed += platform::Time::deltaTime() * static_cast<float>(every);
        co_await platform::WaitFrames{every};
    }
    Restore();
}

void CameraShake::Restore() {
    if (displaced_) {
        transform().SetLocalPosition(rest_);
        displaced_ = false;
    }
}

void CameraShake::OnDisable() {
    if (routine_) {
        StopRoutine(routine_);
        routine_ = {};
    }
    Restore();
}

}  // namespace world
