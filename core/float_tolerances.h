#pragma once

namespace core {

/// Tolerances for float comparisons.
struct FloatTolerances {
    /// The smallest positive float (denormal).
    static constexpr float Micro = 1e-45f;
    static constexpr float Small = 1e-6f;
    static constexpr float Medium = 0.0001f;
    static constexpr float Large = 0.01f;
};

}  // namespace core
