#pragma once

#include "core/game_state_machine.h"

namespace core {

/// Game over reports a screen view.
class GameOverState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

}  // namespace core
