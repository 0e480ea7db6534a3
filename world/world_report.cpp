/*
 * Copies the current layout values and registered tiles out of LD's static state into JSON. It
 * only reads that state, so each report shows the moment of the call.
 */
#include "world/world_report.h"

#include "world/ld.h"

namespace world {

nlohmann::ordered_json WorldReport::LayoutJson() {
    nlohmann::ordered_json layout;
    // With no current biome the key stays present and holds an empty string.
    layout["biome"] = LD::biome ? LD::biome->Id() : std::string();
    layout["biomeIndex"] = LD::biomeIndex;
    // The tier is written as its number, whereas a tile's kind is written as text.
    layout["currentTier"] = static_cast<std::int32_t>(LD::currentTier);
    layout["biomeStart"] = LD::biomeStart;
    layout["biomeEnd"] = LD::biomeEnd();
    layout["safezoneStart"] = LD::safezoneStart();
    layout["safezoneEnd"] = LD::safezoneEnd();
    layout["triggerMoveSafezone"] = LD::triggerMoveSafezone();
    layout["triggerBiomeUpdate"] = LD::triggerBiomeUpdate();
    layout["spawnCount"] = LD::spawnCount;
    return layout;
}

nlohmann::ordered_json WorldReport::TilesJson() {
    // Created as an array explicitly, because a default JSON value would come out as null when no
    // tiles are registered.
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (const TileCollection::Entry* entry : LD::tiles.InStepOrder()) {
        nlohmann::ordered_json tile;
        tile["step"] = entry->step;
        tile["x"] = entry->data.tilePosition.x;
        tile["height"] = entry->data.tilePosition.y;
        tile["kind"] = std::string(ToString(entry->data.kind));
        tile["entity"] = entry->data.entity;
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

}  // namespace world
