/*
 * Builds the shared phase table on first use and hands out views and pointers into that one
 * vector. Entry order carries meaning: PhaseManager activates the first phase not completed, so
 * the purchase phase comes before the journey phase.
 */
#include "onboarding/phase_definitions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "onboarding/simple_condition.h"

namespace onboarding {
namespace {

std::vector<PhaseState>& Table() {
    // A local static is initialised once. Adding entries after that could reallocate the vector
    // and leave PhaseState pointers already handed out dangling.
    static std::vector<PhaseState> table = [] {
        std::vector<PhaseState> phases;
        phases.emplace_back(std::string(PhaseDefinitions::kPhasePurchase),
                            std::make_unique<SimpleCondition>(core::Events::onCheckpointReached));
        phases.emplace_back(std::string(PhaseDefinitions::kPhaseJourney),
                            std::make_unique<SimpleCondition>(core::Events::onSafezoneReached));
        return phases;
    }();
    return table;
}

}  // namespace

std::span<PhaseState> PhaseDefinitions::GetPhases() {
    return Table();
}

PhaseState* PhaseDefinitions::GetPhaseById(std::string_view phaseId) {
    std::vector<PhaseState>& table = Table();
    const auto found = std::find_if(table.begin(), table.end(), [phaseId](const PhaseState& phase) {
        return phase.phaseId == phaseId;
    });
    return found != table.end() ? &*found : nullptr;
}

void PhaseDefinitions::Reset() {
    for (PhaseState& phase : Table()) {
        if (PhaseCondition* condition = phase.condition()) {
            condition->Reset();
        }
    }
}

}  // namespace onboarding
