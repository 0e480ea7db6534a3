#pragma once

#include "core/game_state_machine.h"

namespace core {

/// Pausing reports a screen view. The sound manager resumes globally paused audio when the
/// state is left.
class PauseState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

}  // namespace core
