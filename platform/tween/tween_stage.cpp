/*
 * Advances the tweens by one step per Run, with scaled and unscaled time.
 */
#include "platform/time.h"
#include "platform/tween.h"

namespace platform {

void TweenStage::Run() {
    Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
