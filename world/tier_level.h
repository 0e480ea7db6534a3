#pragma once

#include <cstdint>
#include <string>

namespace world {

/// Difficulty tier of a biome. The value is the index into `Biome::tiers`.
enum class TierLevel : std::int32_t {
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
};

/// Number of tier configurations every biome carries.
inline constexpr int kTierCount = 3;

/// Names of tiers for titles and panels.
struct TierLevelExtensions {
    /// "Tier " followed by `ToRoman(tier)`: "Tier I" for Tier1.
    static std::string ToDisplayName(TierLevel tier);
    /// The Roman numeral of tier + 1 ("III" for Tier3); empty when tier + 1 is 0 or less.
    static std::string ToRoman(TierLevel tier);
    /// The Roman numeral of `number`, greedy over the subtractive table; empty for 0 or less.
    static std::string ToRoman(int number);
};

}  // namespace world
