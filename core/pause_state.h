#pragma once

#include "core/game_state_machine.h"

namespace core {

/// Pausing reports a screen view; leaving the pause resumes globally paused audio.
class PauseState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override;
};

}  // namespace core
