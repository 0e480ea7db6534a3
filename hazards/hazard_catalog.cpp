/*
 * Looks up an enemy record, preferring the asked biome and falling back to others. The returned
 * pointer refers into the catalog and lasts only as long as that entry.
 */
#include "hazards/hazard_catalog.h"

namespace hazards {

const EnemyRecord* HazardCatalog::FindEnemy(std::string_view biome, std::string_view entity) const {
    if (const auto found = enemies.find(biome); found != enemies.end()) {
        if (const auto kind = found->second.find(std::string(entity));
            kind != found->second.end()) {
            return &kind->second;
        }
    }
    // The map is ordered by biome id, so the fallback is the alphabetically first biome with this
    // entity, whatever the load order was.
    for (const auto& [id, kinds] : enemies) {
        if (const auto kind = kinds.find(std::string(entity)); kind != kinds.end()) {
            return &kind->second;
        }
    }
    return nullptr;
}

}  // namespace hazards
