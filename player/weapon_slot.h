#pragma once

#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/subscription.h"

namespace player {

/// Shows the equipped weapon in the character's hand, and swings it with every attack. The hand
/// changes only when the equipped item's sprite can be drawn; otherwise (no weapon, no sprite)
/// it keeps what it shows.
class WeaponSlot : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> weaponRenderer;
    /// Degrees of the swing (clockwise, down towards the enemy) and its seconds out and back.
    float swingAngle = -110.0f;
    float swingOut = 0.05f;
    float swingBack = 0.12f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAttack();

private:
    platform::Subscription onAttack_;
};

}  // namespace player
