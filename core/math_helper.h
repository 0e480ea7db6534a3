#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/float_tolerances.h"

namespace core {

struct MathHelper {
    /// |value| < tolerance.
    static bool IsZero(float value, float tolerance = FloatTolerances::Small) {
        return std::fabs(value) < tolerance;
    }

    /// Absolute or relative closeness: |x - y| <= tolerance, or |x - y| <= max(|x|, |y|) *
    /// tolerance, so large values compare by their relative difference.
    static bool AreEqual(float x, float y, float tolerance = FloatTolerances::Small) {
        const float difference = std::fabs(x - y);
        return difference <= tolerance ||
               difference <= std::max(std::fabs(x), std::fabs(y)) * tolerance;
    }

    /// a + b held at the int's ends instead of overflowing: balances, quantities and counters
    /// read from a save may already sit near the top.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
        const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }

    /// min <= val <= max when inclusive, otherwise min < val < max.
    template <class T>
    static bool InRange(T val, T min, T max, bool inclusive) {
        return inclusive ? (min <= val && val <= max) : (min < val && val < max);
    }
};

}  // namespace core
