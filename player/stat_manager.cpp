/*
 * Builds the run's stats from a character sheet, adds the modifiers of the equipped items, then
 * announces that they are ready. Other code reads values through ValueOr, which works without a
 * manager, or gets a stat to modify through GetStat.
 */
#include "player/stat_manager.h"

#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "stats/stat_names.h"

namespace player {
namespace {

void ApplyItemModifiers(StatManager& manager, const economy::Item* item) {
    if (item == nullptr) {
        return;
    }
    for (const auto& modifier : item->modifiers) {
        if (stats::Stat* stat = manager.GetStat(modifier->affectedStat)) {
            stat->AddModifier(modifier);
        }
    }
}

}  // namespace

void StatManager::InitializeStats(const CharacterSheet& characterSheet) {
    for (std::string_view name : stats::StatNames::all) {
        // The sheet must have a value for every listed name, as the result is dereferenced
        // unchecked.
        stats_.insert_or_assign(std::string(name), stats::Stat(*characterSheet.StatValue(name)));
    }
    if (const economy::InventoryManager* inventory = economy::InventoryManager::Instance()) {
        // Weapon before utility: modifiers apply in the order they were added, so swapping these
        // can change the values.
        ApplyItemModifiers(*this, inventory->GetEquippedWeaponItem());
        ApplyItemModifiers(*this, inventory->GetEquippedUtilityItem());
    }
    // Set before the event, so a subscriber that checks initialized() while handling it sees true.
    initialized_ = true;
    StatsInitialized.Trigger();
}

stats::Stat* StatManager::GetStat(std::string_view statName) {
    const auto it = stats_.find(statName);
    if (it == stats_.end()) {
        platform::Logger::LogError("Stat '" + std::string(statName) + "' not found!");
        return nullptr;
    }
    return &it->second;
}

float StatManager::ValueOr(std::string_view statName, float fallback) {
    StatManager* manager = Instance();
    if (manager == nullptr) {
        return fallback;
    }
    const auto it = manager->stats_.find(statName);
    return it == manager->stats_.end() ? fallback : it->second.GetValue();
}

}  // namespace player
