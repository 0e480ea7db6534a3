#pragma once

#include <span>
#include <string_view>

#include "onboarding/phase_state.h"

namespace onboarding {

/// The ordered table of onboarding phases, built on first use and shared by every scene and
/// every `PhaseManager` for the life of the process:
///
/// | order | id               | opens when                                  |
/// |-------|------------------|---------------------------------------------|
/// | 1     | "phase-purchase" | the player reaches a checkpoint in a run    |
/// | 2     | "phase-journey"  | the player enters a safe zone in a run      |
///
/// The entries never move, so a `PhaseState*` from here stays valid until the process ends.
class PhaseDefinitions {
public:
    PhaseDefinitions() = delete;

    static constexpr std::string_view kPhasePurchase = "phase-purchase";
    static constexpr std::string_view kPhaseJourney = "phase-journey";

    static std::span<PhaseState> GetPhases();
    /// The first phase with `phaseId`, or nullptr.
    static PhaseState* GetPhaseById(std::string_view phaseId);

    /// Resets every condition of the table (unsubscribed, not met, no counted progress), as a
    /// restart of the application would. Tests call it between cases; the game never does.
    static void Reset();
};

}  // namespace onboarding
