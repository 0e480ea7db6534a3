/*
 * Compares the idle callback with `isRunning_`, so `play` and `stop` are called on a change and
 * not on each frame. Inside the zone `Update` follows the idling; a change to another state or
 * disabling the component forces a stop.
 */
#include "world/safezone_effect_handler.h"

#include "core/game_manager.h"

namespace world {

void SafezoneEffectHandler::OnEnable() {
    stateChanged_ = core::GameStateMachine::OnGameStateChanged.Subscribe(
        *this, &SafezoneEffectHandler::OnGameStateChanged);
}

void SafezoneEffectHandler::OnDisable() {
    stateChanged_.Reset();
    Stop();
}

void SafezoneEffectHandler::Update() {
    if (core::GameManager::State() != core::GameState::Safezone) {
        return;
    }
    // An unbound `isIdle` counts as not idle, so the effect does not start.
    const bool idle = isIdle && isIdle();
    if (idle && !isRunning_) {
        Play();
    } else if (!idle && isRunning_) {
        Stop();
    }
}

void SafezoneEffectHandler::OnGameStateChanged(core::GameState state) {
    // The per-frame check runs only inside the zone, so leaving it must stop the effect here.
    if (state != core::GameState::Safezone) {
        Stop();
    }
}

void SafezoneEffectHandler::Play() {
    isRunning_ = true;
    if (play) {
        play();
    }
}

void SafezoneEffectHandler::Stop() {
    // State changes and disabling call this with nothing running too; `stop` must only follow a
    // `play`.
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    if (stop) {
        stop();
    }
}

}  // namespace world
