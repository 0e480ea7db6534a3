/*
 * Gives each of the run's layer numbers its name. The check goes by number, so a layer already
 * named as expected is left alone, while one with a different name is renamed.
 */
#include "world/game_layers.h"

#include "platform/physics.h"

namespace world {

void GameLayers::Register() {
    using platform::LayerMask;
    const std::pair<int, const char*> layers[] = {{Ground, "Ground"},
                                                  {Player, "Player"},
                                                  {Enemies, "Enemies"},
                                                  {Pickups, "Pickups"},
                                                  {Projectiles, "Projectiles"}};
    for (const auto& [layer, name] : layers) {
        if (LayerMask::LayerToName(layer) != name) {
            LayerMask::SetLayerName(layer, name);
        }
    }
}

}  // namespace world
