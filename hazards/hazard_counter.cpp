/*
 * Counts enemy deaths from the core event and player hits from a static call, and publishes both
 * totals in the state report. The event and the report callback both refer to this object, so
 * OnDisable must undo what OnEnable registered. The totals carry on when the counter is enabled
 * again.
 */
#include "hazards/hazard_counter.h"

#include "core/events.h"
#include "platform/state_report.h"

namespace hazards {

void HazardCounter::ReportHit(const core::DamageInfo& info) {
    (void)info;
    if (HazardCounter* counter = Instance()) {
        ++counter->hits_;
    }
}

void HazardCounter::OnEnable() {
    core::Events::onEnemyDeath.Add(*this, &HazardCounter::OnEnemyDeath);
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        state["kills"] = kills_;
        state["hits"] = hits_;
    });
}

void HazardCounter::OnDisable() {
    core::Events::onEnemyDeath.Remove(*this, &HazardCounter::OnEnemyDeath);
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void HazardCounter::OnEnemyDeath(EnemyHealth* enemy) {
    (void)enemy;
    ++kills_;
}

}  // namespace hazards
