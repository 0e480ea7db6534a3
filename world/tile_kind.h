#pragma once

#include <string_view>

namespace world {

/// What a tile is, as the state report names it.
enum class TileKind {
    Base,        ///< a generated plain tile (possibly carrying an entity)
    Start,       ///< one of the pre-placed tiles a run starts on
    Checkpoint,  ///< the tile in the middle of a biome
    Safezone,    ///< one of the tiles of a biome's safe zone
    Ethereal,    ///< the tile placed under a revived player
};

/// "base", "start", "checkpoint", "safezone" or "ethereal".
constexpr std::string_view ToString(TileKind kind) {
    switch (kind) {
        case TileKind::Base:
            return "base";
        case TileKind::Start:
            return "start";
        case TileKind::Checkpoint:
            return "checkpoint";
        case TileKind::Safezone:
            return "safezone";
        case TileKind::Ethereal:
            return "ethereal";
    }
    return "base";
}

}  // namespace world
