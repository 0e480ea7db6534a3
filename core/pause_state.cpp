#include "core/pause_state.h"

#include "core/game_hooks.h"

namespace core {

void PauseState::Enter(GameState) {
    GameHooks::Call(GameHooks::reportScreenView, "Pause");
}

}  // namespace core
