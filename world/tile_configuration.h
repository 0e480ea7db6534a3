#pragma once

#include <string>

namespace world {

/// The special tile templates, by template name ("" = not assigned). Safe-zone, checkpoint
/// and ethereal templates are tiles themselves: they replace the base tile.
struct TileConfiguration {
    /// Every generated tile starts from it (required).
    std::string tileBase;
    /// A safe-zone tile (required).
    std::string tileSafezone;
    /// Placed under a revived player.
    std::string tileEthereal;
    /// The tile in the middle of each biome.
    std::string tileCheckpoint;
};

}  // namespace world
