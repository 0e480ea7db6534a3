#pragma once

#include <string>
#include <vector>

#include "hazards/hazard_loader.h"

namespace hazards {

/// The process's hazard records, loaded once from `<assets>/hazards` (the sprite root).
class HazardContent {
public:
    HazardContent() = delete;

    /// Loads and checks the records under `assetsRoot`, requiring enemies for every biome the
    /// world lists; problems are in the result's errors.
    static HazardLoadResult Load(const std::string& assetsRoot);
    /// The cached records of `platform::Sprites::Root()`, loaded on first use; errors are
    /// logged once.
    static const HazardLoadResult& Get();
    /// Forgets the cache (tests, a changed asset root).
    static void Reset();
};

}  // namespace hazards
