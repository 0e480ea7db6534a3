#pragma once

#include "core/game_state_machine.h"

// The eight state objects are a few lines each, so they share one file pair.
namespace core {

class NoneState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

/// Entering the menu starts the default music.
class MenuState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

class TutorialState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

class IntroState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

/// A fresh start of play (not a return from pause) resets the idle timer and, in the first
/// biome, starts its music; coming from the intro or a safe zone announces the biome.
class PlayState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

class SafezoneState final : public IGameState {
public:
    void Enter(GameState) override {}
    void Exit() override {}
};

/// Pausing reports a screen view; leaving the pause resumes globally paused audio.
class PauseState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override;
};

/// Game over reports a screen view.
class GameOverState final : public IGameState {
public:
    void Enter(GameState previousState) override;
    void Exit() override {}
};

}  // namespace core
