#pragma once

#include <string_view>

#include "world/tile_configuration.h"

namespace world {

/// The object templates of the row of tiles.
struct WorldTemplates {
    static constexpr std::string_view kTileBase = "TileBase";
    static constexpr std::string_view kTileStart = "TileStart";
    static constexpr std::string_view kTileSafezone = "TileSafezone";
    static constexpr std::string_view kTileCheckpoint = "TileCheckpoint";
    static constexpr std::string_view kTileEthereal = "TileEthereal";

    /// Registers the tile templates, and a marked placeholder for every catalogue entity whose
    /// template nobody has registered yet (real ones registered later replace them).
    static void Register();
    /// The tile configuration naming the templates above.
    static TileConfiguration Configuration();
};

}  // namespace world
