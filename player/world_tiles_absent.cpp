#include "player/world_tiles.h"

namespace player {

// This build has no world generation: runs use the stand-in row of tiles.

bool HasWorldGeneration() {
    return false;
}

bool BuildWorldTiles() {
    return false;
}

void WorldTiles::OnEnable() {}

void WorldTiles::Update() {}

void WorldTiles::MarkGround() {}

}  // namespace player
