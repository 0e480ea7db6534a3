#pragma once

#include <string>

#include "stats/modifier_type.h"

namespace stats {

/// One change to a stat. Shared by reference: the item, blessing or ability that made it owns
/// it, and a `Stat` only points at it (the same object may sit in a stat's list more than once).
class StatModifier {
public:
    /// Decimal places kept after each application.
    static constexpr int roundingPrecision = 2;

    StatModifier(float value, std::string affectedStat, ModifierType type)
        : value(value), affectedStat(std::move(affectedStat)), type(type) {}

    /// The running value after this modifier: Flat adds `value`, Additive adds `value` percent
    /// of `baseValue`, Multiplicative scales by (1 + `value` / 100). Each result is rounded to
    /// two decimals (halves to even); an unknown type returns `currentValue` untouched.
    float Apply(float currentValue, float baseValue) const;

    /// Rounds to `roundingPrecision` decimals in double precision, halves to the even neighbour.
    static float Round(float value);

    float value;
    std::string affectedStat;
    ModifierType type;
};

}  // namespace stats
