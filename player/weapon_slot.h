#pragma once

#include "platform/objects.h"
#include "platform/sprite_renderer.h"

namespace player {

/// Shows the equipped weapon in the character's hand. The hand changes only when the equipped
/// item's sprite can be drawn; otherwise (no weapon, no sprite) it keeps what it shows.
class WeaponSlot : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> weaponRenderer;

    void Start() override;
};

}  // namespace player
