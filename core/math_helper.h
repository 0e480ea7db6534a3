#pragma once

#include <algorithm>
#include <cmath>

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

    /// min <= val <= max when inclusive, otherwise min < val < max.
    template <class T>
    static bool InRange(T val, T min, T max, bool inclusive) {
        return inclusive ? (min <= val && val <= max) : (min < val && val < max);
    }
};

}  // namespace core
