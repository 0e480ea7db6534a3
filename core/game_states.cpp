/*
 * Runs the entry and exit effects of the menu, play, pause and game over states, through hooks
 * that are skipped when empty and one biome event.
 */
#include "core/game_states.h"

#include "core/events.h"
#include "core/game_hooks.h"

namespace core {

void MenuState::Enter(GameState) {
    GameHooks::Call(GameHooks::playDefaultMusic);
}

void PlayState::Enter(GameState previousState) {
    if (previousState != GameState::Pause) {
        GameHooks::Call(GameHooks::resetIdleTimer);
        GameHooks::Call(GameHooks::playFirstBiomeMusic);
    }
    // Entering from Menu or Tutorial resets the timer above but announces no biome.
    if (previousState == GameState::Intro || previousState == GameState::Safezone) {
        Events::onStepIntoBiome.Trigger();
    }
}

void PauseState::Enter(GameState) {
    GameHooks::Call(GameHooks::reportScreenView, "Pause");
}

void PauseState::Exit() {
    GameHooks::Call(GameHooks::resumePausedAudio);
}

void GameOverState::Enter(GameState) {
    GameHooks::Call(GameHooks::reportScreenView, "GameOver");
}

}  // namespace core
