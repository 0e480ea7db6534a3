/*
 * Produces tile heights as a bounded random walk. `SetNextElevation` first settles the direction,
 * then computes the height and uses up one tile of the current run. Near the end of a biome a
 * forced return to 0 takes over, so `LD::spawnCount` must already be that of the tile about to be
 * made.
 */
#include "world/tile_elevation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/random.h"
#include "world/ld.h"

namespace world {
namespace {

bool ApproximatelyZero(float value) {
    const float magnitude = std::fabs(value);
    return magnitude < std::max(0.000001f * magnitude, 8.0f * std::numeric_limits<float>::min());
}

}  // namespace

float TileElevation::SetNextElevation() {
    AdjustDirection();
    elevation = NextHeight();
    if (elevationChunkSize > 0) {
        --elevationChunkSize;
    }
    LD::spawnY = elevation;
    return elevation;
}

void TileElevation::ResetState(float resetElevation) {
    elevation = resetElevation;
    elevationChunkSize = 0;
    elevationDirection = 0;
    reboundTurnCounter = 0;
    returnToZeroMultiplier = 0;
}

// Counts the quarter steps back to 0, plus two while the run moves away from it. At 0.75 and
// climbing that is 3 + 2 = 5, so the return starts once 5 or fewer steps remain to the biome's
// end. The factor 4 is 1 / `ELEVATION_AMOUNT` and must change with it.
bool TileElevation::ReturnToZeroDue() const {
    const bool awayFromZero = (elevationDirection > 0 && elevation > 0.0f) ||
                              (elevationDirection < 0 && elevation < 0.0f);
    const float stepsToZero = std::ceil(std::fabs(elevation * 4.0f) + (awayFromZero ? 2.0f : 0.0f));
    return stepsToZero >= static_cast<float>(LD::biomeEnd() - LD::spawnCount);
}

void TileElevation::AdjustDirection() {
    if (ReturnToZeroDue()) {
        elevationChunkSize = 1;
        returnToZeroMultiplier += 1;
        elevationDirection = ApproximatelyZero(elevation) ? 0 : (elevation > 0.0f ? -1 : 1);
        return;
    }
    if (elevationChunkSize > 0) {
        return;
    }
    returnToZeroMultiplier = 0;
    // The run length is drawn before the direction, so seeded runs keep their sequence.
    elevationChunkSize = platform::Random::Range(1, 3);
    // After a rebound the next two runs keep the reversed direction instead of drawing one.
    if (reboundTurnCounter > 0) {
        --reboundTurnCounter;
    } else {
        elevationDirection = platform::Random::Range(-1, 2);
    }
}

float TileElevation::NextHeight() {
    const float shrink = static_cast<float>(returnToZeroMultiplier) * ELEVATION_AMOUNT;
    float candidate = elevation + static_cast<float>(elevationDirection) * ELEVATION_AMOUNT;
    // A step past a bound is mirrored: climbing from 2 with an upper bound of 2 gives 1.75.
    if (candidate < elevationBounds.x || candidate > elevationBounds.y) {
        candidate = elevation - static_cast<float>(elevationDirection) * ELEVATION_AMOUNT;
        elevationDirection = -elevationDirection;
        reboundTurnCounter = 2;
    }
    // Consecutive forced steps narrow the band by a quarter more on both sides, but 0 stays inside
    // it: bounds of -1 and 2 with a multiplier of 3 give -0.25 to 1.25.
    const float lowerShrunk = elevationBounds.x + shrink;
    const float upperShrunk = elevationBounds.y - shrink;
    const float lower = lowerShrunk < 0.0f ? lowerShrunk : 0.0f;
    const float upper = upperShrunk > 0.0f ? upperShrunk : 0.0f;
    return std::max(std::min(candidate, upper), lower);
}

}  // namespace world
