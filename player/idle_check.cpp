/*
 * Measures inactivity by stamping the game clock at each action and comparing later.
 */
#include "player/idle_check.h"

#include "platform/time.h"

namespace player {

void IdleCheck::ReportAction() {
    lastAction = platform::Time::time();
}

bool IdleCheck::IsIdle() {
    return platform::Time::time() - lastAction > Timeout;
}

}  // namespace player
