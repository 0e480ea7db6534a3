/*
 * Keeps at most one phase of the shared table active: the first whose id is not in the saved
 * completed list. DeterminePhase enables it, GetQualifiedPhase offers it once its condition is
 * met, and MarkPhaseCompleted saves its id and selects the next. Only an index is held here, so a
 * new manager works out the active phase again from the saved data.
 */
#include "onboarding/phase_manager.h"

#include <algorithm>
#include <string>

#include "core/events.h"
#include "core/game_manager.h"
#include "onboarding/phase_definitions.h"
#include "platform/log.h"
#include "platform/state_report.h"

namespace onboarding {

void PhaseManager::OnSingletonAwake() {
    DeterminePhase();
}

void PhaseManager::OnEnable() {
    onGameOver_ = core::Events::onGameOver.Subscribe(*this, &PhaseManager::OnGameOver);
    stateReportId_ = platform::StateReport::Add(
        [self = platform::Handle<PhaseManager>(this)](nlohmann::ordered_json& state) {
            const PhaseManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            // Merged into the object, so that others may add to it in either order.
            nlohmann::ordered_json& onboarding = state["onboarding"];
            const std::optional<std::string_view> phase = manager->activePhaseId();
            // Without an active phase the key is still written, as JSON null; the step below does
            // the same.
            onboarding["phase"] =
                phase ? nlohmann::ordered_json(std::string(*phase)) : nlohmann::ordered_json();
            const std::optional<int> step =
                manager->currentStep ? manager->currentStep() : std::nullopt;
            onboarding["step"] = step ? nlohmann::ordered_json(*step) : nlohmann::ordered_json();
        });
}

void PhaseManager::OnDisable() {
    onGameOver_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void PhaseManager::DeterminePhase() {
    // Has to run while activePhase_ still names the old entry, or that entry would stay enabled.
    if (PhaseState* previous = GetActivePhase()) {
        previous->Disable();
    }
    const std::span<PhaseState> phases = PhaseDefinitions::GetPhases();
    // With only "phase-purchase" completed this stops at index 1, the journey phase; with both
    // completed no phase is active.
    const auto found = std::find_if(phases.begin(), phases.end(), [this](const PhaseState& phase) {
        return !IsPhaseCompleted(phase.phaseId);
    });
    if (found == phases.end()) {
        activePhase_.reset();
        platform::Logger::Log("No active phase available.");
        return;
    }
    activePhase_ = static_cast<std::size_t>(found - phases.begin());
    found->Enable();
    platform::Logger::Log("Active phase set to '" + found->phaseId + "'");
}

void PhaseManager::EvaluatePhase() {
    PhaseState* phase = GetActivePhase();
    if (phase == nullptr) {
        return;
    }
    // A met phase is only logged here: it stays active until MarkPhaseCompleted is called for it.
    phase->Evaluate();
    if (!phase->IsMet()) {
        return;
    }
    platform::Logger::Log("Phase '" + phase->phaseId + "' condition met!");
}

bool PhaseManager::IsPhaseCompleted(std::string_view phaseId) const {
    const std::vector<std::string>& completed = core::GameManager::Data().completedPhases;
    return std::find(completed.begin(), completed.end(), phaseId) != completed.end();
}

void PhaseManager::MarkPhaseCompleted(std::string_view phaseId) {
    // Keeps each id from being stored twice, and makes a repeated call skip the save.
    if (IsPhaseCompleted(phaseId)) {
        return;
    }
    // Added before SaveData so that the save includes it. Without a GameManager instance the id is
    // only held in memory at this point.
    core::GameManager::Data().completedPhases.emplace_back(phaseId);
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    platform::Logger::Log("Phase '" + std::string(phaseId) + "' marked as completed.");
    if (PhaseState* phase = PhaseDefinitions::GetPhaseById(phaseId)) {
        phase->Complete();
    }
    const PhaseState* active = GetActivePhase();
    // Completing a phase that is not the active one leaves the active one running; DeterminePhase
    // will skip the completed one later.
    if (active != nullptr && active->phaseId == phaseId) {
        // Cleared first, so the completed phase's condition is not unsubscribed again.
        activePhase_.reset();
        DeterminePhase();
    }
}

PhaseState* PhaseManager::GetActivePhase() const {
    if (!activePhase_) {
        return nullptr;
    }
    const std::span<PhaseState> phases = PhaseDefinitions::GetPhases();
    return *activePhase_ < phases.size() ? &phases[*activePhase_] : nullptr;
}

PhaseState* PhaseManager::GetQualifiedPhase() const {
    PhaseState* phase = GetActivePhase();
    // A phase that is met but not active is not offered, which keeps the phases in table order.
    return phase != nullptr && phase->IsMet() ? phase : nullptr;
}

std::optional<std::string_view> PhaseManager::activePhaseId() const {
    if (const PhaseState* phase = GetActivePhase()) {
        // The view points into the table's own string, which lives as long as the process.
        return phase->phaseId;
    }
    return std::nullopt;
}

}  // namespace onboarding
