#pragma once

#include "core/game_state_machine.h"

namespace core {

/// The menu between runs. The sound manager starts the menu music when this state is entered.
class MenuState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

}  // namespace core
