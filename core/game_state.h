#pragma once

#include <cstdint>
#include <string>

namespace core {

/// The states of the game, one bit each. `InProgress` is a mask, not a state.
enum class GameState : std::int32_t {
    None = 0,
    Menu = 1,
    Intro = 2,
    Play = 4,
    Safezone = 8,
    Pause = 16,
    GameOver = 32,
    Tutorial = 64,
    InProgress = 12,
};

/// True when every bit of `state` lies inside `InProgress`: Play, Safezone, and also None.
constexpr bool IsInProgress(GameState state) {
    const auto bits = static_cast<std::int32_t>(state);
    return (bits & static_cast<std::int32_t>(GameState::InProgress)) == bits;
}

/// The state's name ("Play"), "InProgress" for the mask, and the number for any other value.
std::string ToString(GameState state);

}  // namespace core
