/*
 * Keeps the defense button's look in step with the character. A press flips `isOn` only while the
 * locomotion found in `Start` reports the ground, and the jump and attack events, subscribed while
 * the button is enabled, clear it again.
 */
#include "player/btn_defense_toggle.h"

#include "core/events.h"
#include "player/player.h"
#include "player/player_locomotion.h"

namespace player {

void BtnDefenseToggle::Awake() {
    btnImg_ = platform::Handle(GetComponent<platform::Image>());
}

void BtnDefenseToggle::Start() {
    if (Player* player = Player::Instance()) {
        playerLocomotion_ = platform::Handle(player->Locomotion());
    }
}

void BtnDefenseToggle::OnEnable() {
    onJump_ = core::Events::onJump.Subscribe(*this, &BtnDefenseToggle::ToggleOff);
    onAttack_ = core::Events::onAttack.Subscribe(*this, &BtnDefenseToggle::ToggleOff);
}

void BtnDefenseToggle::OnDisable() {
    onJump_.Reset();
    onAttack_.Reset();
}

void BtnDefenseToggle::Press() {
    // Null when `Start` found no player or locomotion; the look then stays as it is.
    PlayerLocomotion* locomotion = playerLocomotion_.Get();
    if (locomotion != nullptr && locomotion->RawGrounded()) {
        isOn = !isOn;
        Show(isOn);
    }
    // Raised after the look is settled, so listeners already read the new `isOn`.
    onPressed.Invoke();
}

void BtnDefenseToggle::ToggleOff() {
    if (isOn) {
        isOn = false;
        Show(false);
    }
}

void BtnDefenseToggle::Show(bool pressed) {
    platform::Image* image = btnImg_.Get();
    if (image == nullptr) {
        return;
    }
    if (spriteNormal != nullptr || spritePressed != nullptr) {
        image->SetSprite(pressed ? spritePressed : spriteNormal);
    } else {
        image->SetColor(pressed ? colorPressed : colorNormal);
    }
}

}  // namespace player
