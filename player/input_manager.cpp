/*
 * Turns key presses and the jump button's hold action into calls on the character. `Start` takes
 * the combat and locomotion handles from the `Player`; without a player they stay empty and the
 * `Bind` methods do nothing. Each `Bind` method checks the lock itself, so a call from a button is
 * stopped just like one from `Update`.
 */
#include "player/input_manager.h"

#include "platform/input.h"
#include "player/btn_defense_toggle.h"
#include "player/hold_button.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"

namespace player {

bool InputManager::InputLocked() {
    const InputManager* instance = Instance();
    return instance != nullptr && instance->inputLocked_;
}

void InputManager::SetInputLock(bool state) {
    // Set before the release, so a hold action raised while the button lets go would already meet
    // the lock in `BindJump`.
    inputLocked_ = state;
    if (state) {
        if (HoldButton* button = jumpButton.Get()) {
            button->ForceRelease();
        }
    }
}

void InputManager::Start() {
    if (const Player* player = Player::Instance()) {
        playerCombat_ = platform::Handle(player->Combat());
        playerHealth_ = platform::Handle(player->Health());
        playerLocomotion_ = platform::Handle(player->Locomotion());
    }
}

void InputManager::OnEnable() {
    if (HoldButton* button = jumpButton.Get()) {
        // The default keys apply when the button has none, so keys set beforehand are kept.
        if (button->keys.empty()) {
            button->keys = {platform::Key::Space, platform::Key::Up};
        }
        // The callback captures `this`, so `OnDisable` has to drop the subscription; enabling
        // again makes a new one.
        onHoldAction_ = button->onHoldAction.Subscribe([this] { BindJump(); });
    }
}

void InputManager::OnDisable() {
    onHoldAction_.Reset();
}

void InputManager::BindJump() {
    if (inputLocked_) {
        return;
    }
    if (PlayerLocomotion* locomotion = playerLocomotion_.Get()) {
        locomotion->Jump();
    }
}

void InputManager::BindAttack() {
    if (inputLocked_) {
        return;
    }
    if (PlayerCombat* combat = playerCombat_.Get()) {
        combat->Attack();
    }
}

void InputManager::BindDefense() {
    if (inputLocked_) {
        return;
    }
    if (PlayerCombat* combat = playerCombat_.Get()) {
        combat->Defense();
    }
}

void InputManager::Update() {
    using platform::Input;
    using platform::Key;
    // With a jump button the keys work the button itself (it reads them in its own update).
    if (!jumpButton && (Input::KeyPressed(Key::Space) || Input::KeyPressed(Key::Up))) {
        BindJump();
    }
    if (Input::KeyPressed(Key::X) || Input::KeyPressed(Key::J)) {
        BindAttack();
    }
    if (Input::KeyPressed(Key::Z) || Input::KeyPressed(Key::K)) {
        if (BtnDefenseToggle* toggle = defenseToggle.Get()) {
            toggle->Press();
        } else {
            BindDefense();
        }
    }
}

}  // namespace player
