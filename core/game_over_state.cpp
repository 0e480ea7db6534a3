#include "core/game_over_state.h"

#include "core/game_hooks.h"

namespace core {

void GameOverState::Enter(GameState) {
    GameHooks::Call(GameHooks::reportScreenView, "GameOver");
}

}  // namespace core
