#pragma once

#include "core/game_state_machine.h"

namespace core {

/// Entering the menu starts the default music.
class MenuState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

}  // namespace core
