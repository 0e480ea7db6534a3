#pragma once

#include <cstdint>

#include "platform/math.h"

namespace world {

/// The random walk of tile heights: runs of one or two tiles that climb, descend or stay flat
/// by a quarter unit per tile, rebound off the bounds, and always return to height 0 before a
/// biome ends so that its safe zone is flat. Draws from the engine random stream.
class TileElevation {
public:
    /// Height change between neighbouring tiles.
    static constexpr float ELEVATION_AMOUNT = 0.25f;

    /// `bounds.x` is the lowest allowed height, `bounds.y` the highest.
    explicit TileElevation(platform::Vec2 bounds) : elevationBounds(bounds) {}

    /// Computes the next generated tile's height against the current layout (`LD`), stores
    /// it in `elevation` and in `LD::spawnY`, and returns it.
    float SetNextElevation();
    /// Restarts the walk at `resetElevation` with no run in progress.
    void ResetState(float resetElevation);

    float elevation = 0.0f;
    std::int32_t elevationChunkSize = 0;
    std::int32_t elevationDirection = 0;
    std::int32_t reboundTurnCounter = 0;
    std::int32_t returnToZeroMultiplier = 0;
    platform::Vec2 elevationBounds;

private:
    bool ReturnToZeroDue() const;
    void AdjustDirection();
    float NextHeight();
};

}  // namespace world
