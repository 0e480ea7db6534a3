#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progression/blessing.h"

namespace progression {

/// Every blessing of the game, in authored order, with the three category icons (sprite
/// names). Loaded once and shared, so its counters live across scenes until reset.
struct BlessingPoolDefinition {
    std::vector<std::shared_ptr<Blessing>> blessings;
    std::string offenseIcon;
    std::string defenseIcon;
    std::string utilityIcon;
};

}  // namespace progression
