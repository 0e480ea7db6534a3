/*
 * Moves Intro to Play, leaves other states alone, and restarts the idle count either way.
 */
#include "player/play_hand_over.h"

#include "core/game_manager.h"
#include "player/idle_check.h"

namespace player {

void PlayHandOver::Start() {
    if (core::GameManager::State() == core::GameState::Intro) {
        core::GameManager::SetGameState(core::GameState::Play);
    }
    IdleCheck::ReportAction();
}

}  // namespace player
