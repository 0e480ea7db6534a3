#pragma once

#include <vector>

#include "platform/input.h"
#include "platform/notification.h"
#include "platform/ui_behaviour.h"

namespace player {

/// An on-screen button that repeats its action while held: the first action on the first
/// update after the press, then every `holdInterval` seconds of game time until released.
/// A press is never lost: one released within the same frame (a fast tap, or a slow frame on
/// a phone) still acts once. The pointer and the keys in `keys` hold it separately, so
/// letting go of a key does not end a hold of the finger, nor the reverse.
class HoldButton final : public platform::UiBehaviour {
public:
    /// Held by the pointer or by a key.
    bool isHolding = false;
    /// Seconds between repeats.
    float holdInterval = 0.1f;
    /// Whether holding repeats the action; without it every press acts once (the tutorial
    /// teaches the single jump before the held one).
    bool repeats = true;
    /// Game-clock seconds of the next action.
    float nextActionTime = 0.0f;
    /// Keys that work the button as the pointer does; read in the button's own update, so a
    /// key press acts in the same frame as a touch would.
    std::vector<platform::Key> keys;
    /// Raised for each action while held.
    platform::Notification<> onHoldAction;

    /// The pointer pressing and releasing the button.
    void Press();
    void Release();
    /// A key pressing and releasing it.
    void PressKey();
    void ReleaseKey();
    /// Stops a hold in progress and forgets a press not acted on yet (input locked); the
    /// player must press again.
    void ForceRelease();

    std::uint32_t HandledPointerEvents() const override {
        return platform::kPointerDown | platform::kPointerUp;
    }
    void OnPointerDown(const platform::PointerEventData&) override { Press(); }
    void OnPointerUp(const platform::PointerEventData&) override { Release(); }
    void Update() override;

private:
    void Begin();
    void ReadKeys();

    bool pointerHolding_ = false;
    bool keyHolding_ = false;
    bool pressPending_ = false;
};

}  // namespace player
