#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace progression {

/// A blessing's balancing group and icon; stored as a 32-bit integer.
enum class BlessingCategory : std::int32_t {
    Offense = 0,
    Defense = 1,
    Utility = 2,
};

inline constexpr int kBlessingCategoryCount = 3;

/// "Offense", "Defense" or "Utility"; "Unknown" for any other value.
std::string_view ToString(BlessingCategory category);
/// The category named so in asset data, or none.
std::optional<BlessingCategory> BlessingCategoryFromName(std::string_view name);

}  // namespace progression
