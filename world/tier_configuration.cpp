/*
 * Draws a random integer from an inclusive range, whichever way round its ends are given.
 */
#include "world/tier_configuration.h"

#include <algorithm>

#include "platform/random.h"

namespace world {

std::int32_t TierConfiguration::GetRandomValueFromRange(IntRange range) {
    const std::int32_t low = std::min(range.min, range.max);
    const std::int32_t high = std::max(range.min, range.max);
    // `Range` leaves out its upper bound, so {3, 1} becomes Range(1, 4).
    return platform::Random::Range(low, high + 1);
}

}  // namespace world
