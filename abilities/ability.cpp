/*
 * Runs the on/off cycle that the derived abilities hook into, with `active_` keeping activation
 * and deactivation paired.
 */
#include "abilities/ability.h"

#include "player/player.h"

namespace abilities {

void Ability::Initialize(player::Player& player) {
    if (active_) {
        // Runs while `player_` still names the old player, so its hooks are undone there.
        Deactivate();
    }
    player_ = platform::Handle<player::Player>(player);
    ResetRunState();
    active_ = true;
    OnActivate();
}

void Ability::Deactivate() {
    if (!active_) {
        return;
    }
    active_ = false;
    OnDeactivate();
}

player::PlayerHealth* Ability::health() const {
    const player::Player* owner = player();
    return owner != nullptr ? owner->Health() : nullptr;
}

}  // namespace abilities
