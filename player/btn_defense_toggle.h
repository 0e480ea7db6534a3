#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui_behaviour.h"
#include "platform/ui_event.h"
#include "platform/ui_graphics.h"

namespace player {

class PlayerLocomotion;

/// The defense button's look: pressed while the guard is up, normal again when the character
/// jumps or attacks. A press in mid-air changes nothing. The guard itself is raised by the
/// press binding (`onPressed`, bound to `InputManager::BindDefense`).
class BtnDefenseToggle final : public platform::UiBehaviour {
public:
    /// Sprites of the two looks; without sprites the image's colour switches instead.
    const platform::Sprite* spriteNormal = nullptr;
    const platform::Sprite* spritePressed = nullptr;
    platform::Color colorNormal{0.23f, 0.35f, 0.72f, 1.0f};
    platform::Color colorPressed{0.96f, 0.72f, 0.16f, 1.0f};
    bool isOn = false;
    /// Raised after each pointer-down, whether or not the look changed.
    platform::UiEvent<> onPressed;

    /// The toggle's own pointer-down handling (also used by the keyboard).
    void Press();
    void ToggleOff();

    std::uint32_t HandledPointerEvents() const override { return platform::kPointerDown; }
    void OnPointerDown(const platform::PointerEventData&) override { Press(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool pressed);

    platform::Handle<platform::Image> btnImg_;
    platform::Handle<PlayerLocomotion> playerLocomotion_;
    platform::Subscription onJump_;
    platform::Subscription onAttack_;
};

}  // namespace player
