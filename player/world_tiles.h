#pragma once

#include "platform/objects.h"

namespace player {

/// Connects the run to the world generation's tile register (`world::LD::tiles`): installs it
/// as the landing's `TileLookup` source, and puts every registered tile on the "Ground" layer
/// with the "Ground" tag, which the ground probe and the buffered jump look for.
class WorldTiles final : public platform::Component {
public:
    void OnEnable() override;
    void Update() override;

    /// Marks the tiles registered so far (also run by Update every frame).
    void MarkGround();
};

/// Whether this build has the world generation (`BuildRunWorld`).
bool HasWorldGeneration();
/// Builds the world's tiles for a run scene with a `WorldTiles` beside them; false (nothing
/// built) when the build has no world generation or its content did not load.
bool BuildWorldTiles();

}  // namespace player
