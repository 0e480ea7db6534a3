/*
 * Asks for the default music on entry, through a skippable hook.
 */
#include "core/menu_state.h"

#include "core/game_hooks.h"

namespace core {

void MenuState::Enter(GameState) {
    GameHooks::Call(GameHooks::playDefaultMusic);
}

}  // namespace core
