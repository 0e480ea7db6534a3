#include "core/game_state_machine.h"

#include "platform/log.h"

namespace core {

void GameStateMachine::RegisterState(GameState state, std::unique_ptr<IGameState> stateInstance) {
    for (auto& [key, instance] : stateDictionary_) {
        if (key == state) {
            // The replaced object may be the current one: it stays current (and exits on the
            // next switch) but no longer answers for `state`, so it must outlive its entry.
            if (currentState_ == instance.get()) {
                retiredCurrent_ = std::move(instance);
            }
            instance = std::move(stateInstance);
            return;
        }
    }
    stateDictionary_.emplace_back(state, std::move(stateInstance));
}

GameState GameStateMachine::GetCurrentState() const {
    if (currentState_ != nullptr) {
        for (const auto& [key, instance] : stateDictionary_) {
            if (instance.get() == currentState_) {
                return key;
            }
        }
    }
    return GameState::None;
}

void GameStateMachine::SetState(GameState newState) {
    if (newState == GetCurrentState()) {
        return;
    }
    if (currentState_ != nullptr) {
        currentState_->Exit();
    }
    IGameState* found = nullptr;
    for (const auto& [key, instance] : stateDictionary_) {
        if (key == newState) {
            found = instance.get();
            break;
        }
    }
    if (found != nullptr) {
        const GameState previous = GetCurrentState();
        currentState_ = found;
        found->Enter(previous);
    } else {
        platform::Logger::LogError("State " + ToString(newState) + " is not registered!");
    }
    OnGameStateChanged.Trigger(newState);
}

}  // namespace core
