/*
 * Passes each phase call on to the condition the phase owns; a phase without one, which counts as
 * met, ignores them all.
 */
#include "onboarding/phase_state.h"

namespace onboarding {

void PhaseState::Enable() {
    if (condition_) {
        condition_->Subscribe();
    }
}

void PhaseState::Disable() {
    if (condition_) {
        condition_->Unsubscribe();
    }
}

void PhaseState::Evaluate() {
    if (condition_) {
        condition_->Evaluate();
    }
}

void PhaseState::Complete() {
    if (condition_) {
        condition_->OnPhaseCompleted();
    }
}

}  // namespace onboarding
