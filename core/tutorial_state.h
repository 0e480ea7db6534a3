#pragma once

#include "core/game_state_machine.h"

namespace core {

/// Entering and leaving this state does nothing of its own.
class TutorialState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

}  // namespace core
