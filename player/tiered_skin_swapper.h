#pragma once

#include "player/skin_swapper.h"

namespace player {

/// The current tier's skin (`world::LD::currentTier`), for art that changes with the tier.
class TieredSkinSwapper final : public SkinSwapper {
protected:
    void LoadSelectedData() override;
    std::vector<std::string> GetFallbackCategories() const override;
};

}  // namespace player
