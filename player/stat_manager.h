#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/game_event.h"
#include "core/singleton.h"
#include "player/character_sheet.h"
#include "stats/stat.h"

namespace player {

/// The run's stats: the eight stats of the selected character with the equipped items'
/// modifiers, then whatever blessings and abilities add during the run. Built afresh by each
/// run scene. A scene singleton.
class StatManager final : public core::Singleton<StatManager> {
public:
    /// Raised once the stats are built and the item modifiers applied. Subscribers (health,
    /// abilities, the heart bar) subscribe when they start and leave when destroyed.
    core::GameEvent<> StatsInitialized;

    /// Builds every stat from `characterSheet` (replacing any built before, modifiers and
    /// all), applies the equipped weapon's then the equipped utility's modifiers, and raises
    /// `StatsInitialized`.
    void InitializeStats(const CharacterSheet& characterSheet);
    /// The stat, or nullptr with the error "Stat '<name>' not found!" logged.
    stats::Stat* GetStat(std::string_view statName);
    std::map<std::string, stats::Stat, std::less<>>& GetAllStats() { return stats_; }
    /// True once `InitializeStats` has run, for subscribers that arrive after it (their
    /// component started later than the player) and must catch up.
    bool initialized() const { return initialized_; }

    /// The stat's value, or `fallback` when there is no stat manager or no such stat.
    static float ValueOr(std::string_view statName, float fallback);

private:
    std::map<std::string, stats::Stat, std::less<>> stats_;
    bool initialized_ = false;
};

}  // namespace player
