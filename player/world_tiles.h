#pragma once

#include "platform/objects.h"

namespace player {

/// Connects the run to the world generation's tile register (`world::LD::tiles`): installs it
/// as the landing's `TileLookup` source. The tiles themselves are on the "Ground" layer.
class WorldTiles final : public platform::Component {
public:
    void OnEnable() override;
};

/// Builds the world's tiles for a run scene with a `WorldTiles` beside them and returns the
/// "World" object (where the scenery controller goes); nullptr (nothing built) when the world
/// content did not load.
platform::GameObject* BuildWorldTiles();

}  // namespace player
