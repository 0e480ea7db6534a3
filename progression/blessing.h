#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "progression/blessing_category.h"
#include "stats/stat_modifier.h"

namespace progression {

/// A stat boon picked in a safe zone: one modifier and a category. A capped blessing
/// (`maxCap` > 0) counts how often it was taken this run and stops being offered at the cap;
/// an uncapped one (`maxCap` <= 0) never counts. The pool owns its blessings.
class Blessing {
public:
    /// Stable name in asset data and in the state report.
    std::string id;
    /// Shown on the offer button.
    std::string description;
    /// Added to its stat on every pick: the same object each time, so it counts once per pick.
    std::shared_ptr<const stats::StatModifier> modifier;
    std::int32_t maxCap = 0;
    BlessingCategory category = BlessingCategory::Offense;

    bool capped() const { return maxCap > 0; }
    /// Uncapped, or taken fewer than `maxCap` times this run.
    bool eligible() const { return !capped() || timesApplied_ < maxCap; }
    std::int32_t timesApplied() const { return timesApplied_; }

    /// Adds the modifier to the run's stat (through the scene's stat manager) and counts the
    /// pick when capped. At the cap it applies nothing and only logs. A stat that does not
    /// exist takes nothing, but a capped pick still counts.
    void Apply();
    void Reset() { timesApplied_ = 0; }

private:
    std::int32_t timesApplied_ = 0;
};

}  // namespace progression
