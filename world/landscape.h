#pragma once

namespace world {

/// The scenery controller the procedural manager drives: implemented by a component on the
/// same object as the `ProceduralManager`, which finds it when created.
class Landscape {
public:
    virtual ~Landscape() = default;
    /// Shows the current biome's (`LD::biome`) scenery and colours; called for the first biome
    /// and at every biome change.
    virtual void UpdateLandscape() = 0;
    /// Moves the safe-zone scenery to `LD::safezoneSpawnPoint()`; called at the biome's
    /// `LD::triggerMoveSafezone()` step.
    virtual void MoveSafezone() = 0;
};

}  // namespace world
