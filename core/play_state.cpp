#include "core/play_state.h"

#include "core/events.h"
#include "core/game_hooks.h"

namespace core {

void PlayState::Enter(GameState previousState) {
    // Back from a pause the run simply goes on: the idle timer, the music and the biome's
    // title are as they were left.
    if (previousState != GameState::Pause) {
        GameHooks::Call(GameHooks::resetIdleTimer);
    }
    if (previousState == GameState::Intro || previousState == GameState::Safezone) {
        Events::onStepIntoBiome.Trigger();
    }
}

}  // namespace core
