#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "world/tier_level.h"

namespace world {

/// Scenery shown only from a given tier on, tinted by the tier.
class TierDependentLayer final : public platform::Component {
public:
    /// The lowest tier at which the layer is shown.
    TierLevel tierToEnable = TierLevel::Tier2;

    /// At `tier` >= `tierToEnable`: activates the layer and tints every sprite under it with
    /// `colour`; below, leaves it as it is. True when it was enabled.
    bool TryEnableLayer(TierLevel tier, platform::Color colour);
};

}  // namespace world
