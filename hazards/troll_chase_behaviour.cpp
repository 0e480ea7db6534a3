/*
 * Ties the animator's chase state to the Troll on the same object, which is looked up at each
 * callback because the behaviour keeps no state of its own.
 */
#include "hazards/troll_chase_behaviour.h"

#include "hazards/troll.h"

namespace hazards {
namespace {

Troll* TrollOf(platform::AnimatorCore& animator) {
    platform::GameObject* owner = animator.owner();
    return owner != nullptr ? owner->GetComponent<Troll>() : nullptr;
}

}  // namespace

void TrollChaseBehaviour::OnStateEnter(platform::AnimatorCore& animator,
                                       const platform::AnimatorStateInfo&, int) {
    if (Troll* troll = TrollOf(animator)) {
        troll->OnChaseEnter();
    }
}

void TrollChaseBehaviour::OnStateUpdate(platform::AnimatorCore& animator,
                                        const platform::AnimatorStateInfo& state, int) {
    Troll* troll = TrollOf(animator);
    if (troll == nullptr) {
        return;
    }
    // After ToggleCam only the clip's end, at 1.0, lowers the bool. The state then leaves by its
    // IfNot transition, and OnStateExit returns the troll to Idle.
    if ((troll->chaseInterruptible() && !troll->CanChase()) || state.normalizedTime >= 1.0f) {
        animator.SetBool("Chase", false);
    }
}

void TrollChaseBehaviour::OnStateExit(platform::AnimatorCore& animator,
                                      const platform::AnimatorStateInfo&, int) {
    if (Troll* troll = TrollOf(animator)) {
        troll->OnChaseExit();
    }
}

}  // namespace hazards
