/*
 * Applies one pick of a blessing: the cap is tested first, then the modifier goes to its stat, and
 * last a capped pick is counted.
 */
#include "progression/blessing.h"

#include "platform/log.h"
#include "player/stat_manager.h"

namespace progression {

void Blessing::Apply() {
    const std::string stat = modifier ? modifier->affectedStat : std::string();
    if (capped() && timesApplied_ >= maxCap) {
        platform::Logger::Log("Capped blessing for " + stat + " has reached its maximum of " +
                              std::to_string(maxCap) + ".");
        return;
    }
    if (modifier) {
        if (player::StatManager* statManager = player::StatManager::Instance()) {
            if (stats::Stat* target = statManager->GetStat(stat)) {
                target->AddModifier(modifier);
            }
        }
    }
    if (!capped()) {
        return;
    }
    // With a maxCap of 2, two picks log 1/2 and 2/2; a third returns at the test above.
    ++timesApplied_;
    platform::Logger::Log("Capped blessing for " + stat + " applied: " +
                          std::to_string(timesApplied_) + "/" + std::to_string(maxCap));
}

}  // namespace progression
