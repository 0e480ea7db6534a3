/*
 * Answers time queries from the clock held by the Runtime; apart from setting the time scale, it
 * only reads.
 */
#include "platform/time.h"

#include <cmath>

#include "platform/runtime/runtime.h"

namespace platform {

namespace {
// Seconds per fixed step, so 50 steps cover one second.
constexpr float kFixedDeltaTime = 0.02f;
}

float Time::deltaTime() {
    const Runtime::Clock& clock = Runtime::Get().clock;
    // Inside a fixed step callers get the step length, so the same movement code works in both
    // kinds of update.
    return clock.inFixedStep ? kFixedDeltaTime : clock.deltaTime;
}

float Time::unscaledDeltaTime() {
    return Runtime::Get().clock.unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Runtime::Get().clock.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Runtime::Get().clock.unscaledTime);
}
int Time::frameCount() {
    return Runtime::Get().clock.frameCount;
}
float Time::timeScale() {
    return Runtime::Get().clock.timeScale;
}

void Time::SetTimeScale(float scale) {
    // NaN, infinities and negative values all become 0, so the scale stored here is finite and
    // never runs time backwards: 0.5 is kept, -1 gives 0.
    Runtime::Get().clock.timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

float Time::fixedDeltaTime() {
    return kFixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(Runtime::Get().clock.fixedTime);
}
float Time::maximumDeltaTime() {
    return 1.0f / 3.0f;
}
bool Time::inFixedStep() {
    return Runtime::Get().clock.inFixedStep;
}

}  // namespace platform
