/*
 * Builds the generated world for a run and makes its tile register answer the landing's position
 * queries. BuildWorldTiles adds the component, whose OnEnable installs the lookup.
 */
#include "player/world_tiles.h"

#include "platform/log.h"
#include "player/tile_lookup.h"
#include "world/ld.h"
#include "world/run_world.h"
#include "world/world_content.h"

namespace player {

platform::GameObject* BuildWorldTiles() {
    if (world::WorldContent::Get().biomes.empty()) {
        platform::Logger::LogError("[Run] The world content did not load; using plain tiles.");
        return nullptr;
    }
    const world::RunWorld run = world::BuildRunWorld();
    run.world->AddComponent<WorldTiles>();
    return run.world;
}

void WorldTiles::OnEnable() {
    // Captures nothing and reads the register at each call, so it does not depend on this
    // component's lifetime.
    TileLookup::SetSource([](std::int32_t step) -> std::optional<platform::Vec2> {
        if (const world::TileData* tile = world::LD::tiles.GetTile(step)) {
            return tile->GetPosition();
        }
        return std::nullopt;
    });
}

}  // namespace player
