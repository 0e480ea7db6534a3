/*
 * Serves a constant table of entity ids. Entries returns a view that stays valid for the whole
 * program, and Has scans the same rows for an exact, case-sensitive match.
 */
#include "world/entity_catalog.h"

#include <algorithm>
#include <array>

namespace world {
namespace {

// The size is written out: a new row needs a larger number, or it won't compile.
constexpr std::array<EntityCatalog::Entry, 7> kEntries{{
    {"coin", "placeholder_coin", "Coin"},
    {"gem", "placeholder_gem", "Gem"},
    {"enemy_melee", "placeholder_enemy_melee", "Enemy"},
    {"enemy_ranged", "placeholder_enemy_ranged", "Enemy"},
    {"trap_spikes", "placeholder_trap_spikes", "Trap"},
    {"trap_bear", "placeholder_trap_bear", "Trap"},
    {"trap_falling", "placeholder_trap_falling", "Trap"},
}};

}  // namespace

std::span<const EntityCatalog::Entry> EntityCatalog::Entries() {
    return kEntries;
}

bool EntityCatalog::Has(std::string_view id) {
    return std::any_of(kEntries.begin(), kEntries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace world
