/*
 * Uses the current tier's number as the selected skin and names Tier1 to Tier3 as fallback
 * categories.
 */
#include "player/tiered_skin_swapper.h"

#include "world/ld.h"

namespace player {

void TieredSkinSwapper::LoadSelectedData() {
    selected = static_cast<int>(world::LD::currentTier);
}

std::vector<std::string> TieredSkinSwapper::GetFallbackCategories() const {
    return {"Tier1", "Tier2", "Tier3"};
}

}  // namespace player
