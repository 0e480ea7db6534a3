#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stats {

/// How a `StatModifier`'s value is applied to a stat.
enum class ModifierType : std::int32_t {
    /// An absolute amount added to the running value.
    Flat = 0,
    /// A percentage of the stat's base value, added to the running value.
    Additive = 1,
    /// A percentage by which the running value is scaled.
    Multiplicative = 2,
};

/// "Flat", "Additive" or "Multiplicative"; "Unknown" for any other value.
std::string_view ToString(ModifierType type);
/// The type named so in asset data, or none for an unknown name.
std::optional<ModifierType> ModifierTypeFromName(std::string_view name);

}  // namespace stats
