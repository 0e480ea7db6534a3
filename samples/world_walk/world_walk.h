#pragma once

namespace samples {

/// Registers the "WorldWalk" scene: the run's world generated from the shipped biomes while a
/// driver walks the step counter forward (one step every few frames) through two whole biomes,
/// with the camera following. It stops in the second biome's safe zone, so that a screenshot at
/// the end shows the end padding, the safe-zone tiles and the safe-zone marker; on the way it
/// passes both biomes' checkpoints. A test driver for world generation before the player exists.
void RegisterWorldWalkSample();

}  // namespace samples
