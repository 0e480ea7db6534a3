#pragma once

#include "core/singleton.h"
#include "platform/objects.h"
#include "platform/subscription.h"

namespace player {

class BtnDefenseToggle;
class HoldButton;
class PlayerCombat;
class PlayerHealth;
class PlayerLocomotion;

/// The one way the player's buttons (and keys) reach the character, unless input is locked.
/// Keyboard: Space or Up work the jump button (held repeats), X or J attack, Z or K press
/// the defense toggle. A scene singleton.
class InputManager final : public core::Singleton<InputManager> {
public:
    /// The hold-to-repeat jump button (may be empty).
    platform::Handle<HoldButton> jumpButton;
    /// The defense toggle the guard keys press (may be empty).
    platform::Handle<BtnDefenseToggle> defenseToggle;

    void BindJump();
    void BindAttack();
    void BindDefense();

    /// The scene instance's lock; false without one.
    static bool InputLocked();
    /// Locks or unlocks; locking also force-releases the jump button so a held jump stops.
    void SetInputLock(bool state);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<PlayerCombat> playerCombat_;
    platform::Handle<PlayerHealth> playerHealth_;
    platform::Handle<PlayerLocomotion> playerLocomotion_;
    platform::Subscription onHoldAction_;
    bool inputLocked_ = false;
};

}  // namespace player
