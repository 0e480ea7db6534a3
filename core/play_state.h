#pragma once

#include "core/game_state_machine.h"

namespace core {

/// A fresh start of play (not a return from pause) resets the idle timer; coming from the intro
/// or a safe zone announces the biome. The sound manager follows the same change for the music.
class PlayState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

}  // namespace core
