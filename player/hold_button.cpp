#include "player/hold_button.h"

#include "platform/time.h"

namespace player {

void HoldButton::Press() {
    isHolding = true;
    nextActionTime = platform::Time::time();
}

void HoldButton::Update() {
    const float now = platform::Time::time();
    if (isHolding && now >= nextActionTime) {
        onHoldAction.Raise();
        nextActionTime = now + holdInterval;
    }
}

}  // namespace player
