/*
 * Switches a scenery layer on and tints its sprites once the tier is high enough.
 */
#include "world/tier_dependent_layer.h"

#include "platform/sprites.h"

namespace world {

bool TierDependentLayer::TryEnableLayer(TierLevel tier, platform::Color colour) {
    // With the default `Tier2`, Tier1 returns before anything changes, while Tier2 and Tier3 go
    // on.
    if (static_cast<int>(tier) < static_cast<int>(tierToEnable)) {
        return false;
    }
    gameObject().SetActive(true);
    for (platform::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        renderer->SetColor(colour);
    }
    return true;
}

}  // namespace world
