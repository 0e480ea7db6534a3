#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/identifiable_scriptable.h"
#include "platform/math.h"
#include "world/tier_configuration.h"
#include "world/tier_level.h"

namespace world {

/// A themed stretch of the run (an asset record from assets/biomes/<id>.json). Sprites and
/// clips are named by their asset names; an empty name means none.
class Biome : public core::IdentifiableScriptable {
public:
    /// The asset's name (its file name without extension); selects the background scenery.
    std::string assetName;
    std::string displayName;
    platform::Color themeHighlightColor = platform::Color::White();
    std::string musicClip;
    std::string iconSprite;
    std::string fragmentSprite;
    std::string entranceSprite;
    std::string exitSprite;
    /// Looks of the biome's plain tiles; each tile takes one at random.
    std::vector<std::string> tileSpriteList;
    std::array<TierConfiguration, kTierCount> tiers{};
    std::string loreEntry;
};

}  // namespace world
