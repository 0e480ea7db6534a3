/*
 * Gives the physics layers their names.
 */
#include "player/game_layers.h"

#include "platform/physics.h"

namespace player {

void GameLayers::Register() {
    using platform::LayerMask;
    const std::pair<int, const char*> layers[] = {
        {Ground, "Ground"}, {Player, "Player"}, {Enemies, "Enemies"}, {Pickups, "Pickups"}};
    for (const auto& [layer, name] : layers) {
        // A layer already carrying its name is skipped, so calling this again changes nothing.
        if (LayerMask::LayerToName(layer) != name) {
            LayerMask::SetLayerName(layer, name);
        }
    }
}

}  // namespace player
