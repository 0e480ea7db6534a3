#include "stats/stat_modifier.h"

#include <cmath>

namespace stats {

float StatModifier::Round(float value) {
    // nearbyint follows the rounding mode, which is round-to-nearest-even unless someone
    // changed it; std::round would send halves away from zero.
    const double scaled = static_cast<double>(value) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

float StatModifier::Apply(float currentValue, float baseValue) const {
    switch (type) {
        case ModifierType::Flat:
            return Round(currentValue + value);
        case ModifierType::Additive:
            return Round(currentValue + (value / 100.0f) * baseValue);
        case ModifierType::Multiplicative:
            return Round(((value / 100.0f) + 1.0f) * currentValue);
    }
    return currentValue;
}

}  // namespace stats
