/*
 * Turns pointer and key presses into timed actions. Presses only set flags; `Update` reads the
 * keys first and then raises at most one action per frame.
 */
#include "player/hold_button.h"

#include <algorithm>

#include "platform/time.h"

namespace player {

void HoldButton::Begin() {
    // A new press acts at once, even in the middle of a hold's interval.
    pressPending_ = true;
    nextActionTime = platform::Time::time();
    isHolding = pointerHolding_ || keyHolding_;
}

void HoldButton::Press() {
    pointerHolding_ = true;
    Begin();
}

void HoldButton::Release() {
    pointerHolding_ = false;
    isHolding = keyHolding_;
}

void HoldButton::PressKey() {
    keyHolding_ = true;
    Begin();
}

void HoldButton::ReleaseKey() {
    keyHolding_ = false;
    isHolding = pointerHolding_;
}

void HoldButton::ForceRelease() {
    pointerHolding_ = false;
    keyHolding_ = false;
    pressPending_ = false;
    isHolding = false;
}

void HoldButton::ReadKeys() {
    using platform::Input;
    const bool pressed = std::any_of(keys.begin(), keys.end(),
                                     [](platform::Key key) { return Input::KeyPressed(key); });
    const bool held = std::any_of(keys.begin(), keys.end(),
                                  [](platform::Key key) { return Input::KeyHeld(key); });
    // Handled before the release: a key tapped within one frame ends its hold below, but
    // `pressPending_` still brings one action.
    if (pressed) {
        PressKey();
    }
    if (keyHolding_ && !held) {
        ReleaseKey();
    }
}

void HoldButton::Update() {
    ReadKeys();
    const float now = platform::Time::time();
    if (((isHolding && repeats) || pressPending_) && now >= nextActionTime) {
        pressPending_ = false;
        onHoldAction.Raise();
        // Counted from now, not from the time due: an action due at 1.00 but raised at 1.03
        // repeats from 1.13, so a slow frame causes no burst.
        nextActionTime = now + holdInterval;
    }
}

}  // namespace player
