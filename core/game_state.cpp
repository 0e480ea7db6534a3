/*
 * Turns a state into text for logs and state reports, by name where the value has one.
 */
#include "core/game_state.h"

namespace core {

std::string ToString(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Menu:
            return "Menu";
        case GameState::Intro:
            return "Intro";
        case GameState::Play:
            return "Play";
        case GameState::Safezone:
            return "Safezone";
        case GameState::Pause:
            return "Pause";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Tutorial:
            return "Tutorial";
        case GameState::InProgress:
            return "InProgress";
    }
    // Reached by values without an enumerator: Play and Pause combined are 4 + 16 and give "20".
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace core
