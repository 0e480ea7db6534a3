#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/game_event.h"
#include "core/game_state.h"

namespace core {

/// A state object: entered with the state that was current before, exited when left.
class IGameState {
public:
    virtual ~IGameState() = default;
    virtual void Enter(GameState previousState) = 0;
    virtual void Exit() = 0;
};

/// One state object per `GameState` value; switching exits the old object and enters the new.
class GameStateMachine {
public:
    GameStateMachine() = default;
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    /// Stores `stateInstance` under `state`, replacing an earlier registration in its place.
    /// Replacing the current object leaves it current but unregistered, so the state reads
    /// None until the next switch exits it.
    void RegisterState(GameState state, std::unique_ptr<IGameState> stateInstance);

    /// The value the current object is registered under (first in registration order), or
    /// None when nothing has been entered yet.
    GameState GetCurrentState() const;

    /// Leaves the current state for `newState`. Setting the current state does nothing. An
    /// unregistered value logs "State {name} is not registered!" and keeps the (already
    /// exited) old object current. Listeners of `OnGameStateChanged` hear every change.
    void SetState(GameState newState);

    /// The state object last entered, or nullptr.
    IGameState* currentState() const { return currentState_; }

    /// Told of every state change, including one to an unregistered value.
    static inline constinit GameEvent<GameState> OnGameStateChanged;

private:
    std::vector<std::pair<GameState, std::unique_ptr<IGameState>>> stateDictionary_;
    IGameState* currentState_ = nullptr;
    // A current object whose registration was replaced; kept alive, since its Exit may still
    // run (re-entrantly too) after the switch away from it.
    std::unique_ptr<IGameState> retiredCurrent_;
};

}  // namespace core
