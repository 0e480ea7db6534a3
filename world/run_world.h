#pragma once

#include "platform/objects.h"
#include "world/biome_loader.h"

namespace world {

class ProceduralManager;
class TileManager;

/// Setup of a run's world for a scene builder.
struct RunWorldDef {
    /// The content to generate from; nullptr takes the shipped content (`WorldContent::Get`).
    const BiomeLoadResult* content = nullptr;
    /// Pre-placed tiles at x = 0, 1, ... that the run starts on.
    int startingTiles = 6;
    /// How far behind the player's step the eraser sweeps.
    float eraserDistance = 6.0f;
};

/// The objects `BuildRunWorld` made.
struct RunWorld {
    platform::GameObject* world = nullptr;
    ProceduralManager* procedural = nullptr;
    TileManager* tileManager = nullptr;
    platform::GameObject* eraser = nullptr;
};

/// Registers the world's templates and creates what a run scene needs for its tiles: the
/// "World" object with the `ProceduralManager`, the "TileManager" with its starting tiles, and
/// the eraser. Call it inside the scene builder (a BuildScope) and add the scenery component
/// (a `Landscape`) to `RunWorld::world` before the scope closes, so that the procedural manager
/// finds it when it wakes.
RunWorld BuildRunWorld(const RunWorldDef& def = {});

}  // namespace world
