/*
 * Computes the effect of one modifier on a stat value and maps modifier types to and from their
 * names. Apply picks a formula by type and sends its result through Round, which keeps values on a
 * grid of hundredths. ModifierTypeFromName compares against ToString, so each spelling lives in
 * one place.
 */
#include "player/stat_modifier.h"

#include <cmath>

namespace player {

std::string_view ToString(ModifierType type) {
    switch (type) {
        case ModifierType::Flat:
            return "Flat";
        case ModifierType::Additive:
            return "Additive";
        case ModifierType::Multiplicative:
            return "Multiplicative";
    }
    return "Unknown";
}

std::optional<ModifierType> ModifierTypeFromName(std::string_view name) {
    for (ModifierType type :
         {ModifierType::Flat, ModifierType::Additive, ModifierType::Multiplicative}) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

float StatModifier::Round(float value) {
    // nearbyint follows the rounding mode, which is round-to-nearest-even unless someone
    // changed it; std::round would send halves away from zero.
    const double scaled = static_cast<double>(value) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

// With base 10 and current 15, a value of 20 gives 35 as Flat, 17 as Additive (20% of the base)
// and 18 as Multiplicative (20% of the current value).
float StatModifier::Apply(float currentValue, float baseValue) const {
    switch (type) {
        case ModifierType::Flat:
            return Round(currentValue + value);
        case ModifierType::Additive:
            return Round(currentValue + (value / 100.0f) * baseValue);
        case ModifierType::Multiplicative:
            return Round(((value / 100.0f) + 1.0f) * currentValue);
    }
    // A type outside the enum leaves the value unchanged and unrounded.
    return currentValue;
}

}  // namespace player
