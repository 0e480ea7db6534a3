#pragma once

#include "platform/animation.h"

namespace hazards {

/// On the troll animator's chase state: tells the troll when the chase starts and ends, and
/// ends it early once the player acts while it is still interruptible, or when it has played
/// through.
class TrollChaseBehaviour final : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::AnimatorCore& animator, const platform::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateUpdate(platform::AnimatorCore& animator, const platform::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(platform::AnimatorCore& animator, const platform::AnimatorStateInfo& state,
                     int layer) override;
};

}  // namespace hazards
