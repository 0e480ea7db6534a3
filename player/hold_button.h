#pragma once

#include "platform/notification.h"
#include "platform/ui_behaviour.h"

namespace player {

/// An on-screen button that repeats its action while held: the first action on the first
/// frame after the press, then every `holdInterval` seconds of game time until released.
class HoldButton final : public platform::UiBehaviour {
public:
    bool isHolding = false;
    /// Seconds between repeats.
    float holdInterval = 0.1f;
    /// Game-clock seconds of the next action.
    float nextActionTime = 0.0f;
    /// Raised for each action while held.
    platform::Notification<> onHoldAction;

    /// What the pointer (or a key) pressing and releasing the button does.
    void Press();
    void Release() { isHolding = false; }
    /// Stops a hold in progress (input locked); the player must press again.
    void ForceRelease() {
        if (isHolding) {
            isHolding = false;
        }
    }

    std::uint32_t HandledPointerEvents() const override {
        return platform::kPointerDown | platform::kPointerUp;
    }
    void OnPointerDown(const platform::PointerEventData&) override { Press(); }
    void OnPointerUp(const platform::PointerEventData&) override { Release(); }
    void Update() override;
};

}  // namespace player
