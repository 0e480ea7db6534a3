#pragma once

#include <cstdint>

namespace core {

/// One change of the player's health, made for each change and never altered.
struct HealthInfo {
    /// Health before the change.
    const std::int32_t oldHealth = 0;
    /// Health after the change, already clamped to 0..maximum.
    const std::int32_t newHealth = 0;
};

}  // namespace core
