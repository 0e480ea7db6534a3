#pragma once

namespace samples {

/// Registers the "FallingCrates" scene: crates and balls fall on physics bodies onto a floor, one
/// more every second. The smallest scene that shows objects, routines, physics and sprites at work.
void RegisterFallingCratesSample();

}  // namespace samples
