/*
 * Assembles the objects of a run and returns pointers to the main ones: the biome manager, the
 * tile manager with its starting tiles, and the eraser. Content comes from the definition if
 * given, otherwise from WorldContent.
 */
#include "world/run_world.h"

#include "world/procedural_manager.h"
#include "world/tile_eraser.h"
#include "world/tile_manager.h"
#include "world/world_content.h"
#include "world/world_templates.h"

namespace world {

RunWorld BuildRunWorld(const RunWorldDef& def) {
    // Comes first because the tile configuration and the starting tiles below are taken from
    // WorldTemplates.
    WorldTemplates::Register();
    const BiomeLoadResult& content = def.content ? *def.content : WorldContent::Get();
    platform::BuildScope scope;
    RunWorld run;

    run.world = &platform::GameObject::Create("World");
    run.procedural = &run.world->AddComponent<ProceduralManager>();
    // Awake builds its queue from this list, so it has to be filled before then.
    run.procedural->biomes = content.biomes;

    platform::GameObject& tiles = platform::GameObject::Create("TileManager");
    run.tileManager = &tiles.AddComponent<TileManager>();
    run.tileManager->chunkSize = content.settings.chunkSize;
    run.tileManager->elevationBounds = content.settings.elevationBounds;
    run.tileManager->tileConfig = WorldTemplates::Configuration();
    // A count of 3 puts tiles at x 0, 1 and 2.
    for (int i = 0; i < def.startingTiles; ++i) {
        platform::Templates::Instantiate(WorldTemplates::kTileStart, {static_cast<float>(i), 0.0f},
                                         &tiles.transform());
    }

    run.eraser = &CreateTileEraser(def.eraserDistance);
    return run;
}

}  // namespace world
