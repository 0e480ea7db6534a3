#pragma once

#include <cstdint>

#include "core/damage_info.h"
#include "core/singleton.h"

namespace hazards {

class EnemyHealth;

/// Tallies the run's fights: enemies killed and hazard hits that took the player's health.
/// Adds "kills" and "hits" to the state report. A scene singleton of the run.
class HazardCounter final : public core::Singleton<HazardCounter> {
public:
    /// Counts one hit on the player; without a counter in the scene nothing is counted.
    static void ReportHit(const core::DamageInfo& info);

    std::int32_t kills() const { return kills_; }
    std::int32_t hits() const { return hits_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEnemyDeath(EnemyHealth* enemy);

    std::int32_t kills_ = 0;
    std::int32_t hits_ = 0;
    int stateReportId_ = -1;
};

}  // namespace hazards
