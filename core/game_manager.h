#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/game_state_machine.h"
#include "core/run_history.h"
#include "core/session_data.h"
#include "core/singleton.h"
#include "core/store_data.h"
#include "platform/routines.h"
#include "platform/subscription.h"

namespace core {

/// The central controller: owns the state machine, the save record and the run counters for
/// the life of the process (it lives on the "Bootables" set). Reacts to scene loads, turns
/// steps landed in Play into score, keeps balances and the high score, and saves when the
/// application is suspended or quits.
class GameManager final : public Singleton<GameManager> {
public:
    /// The state of the instance's machine; None without an instance.
    static GameState State();
    static void SetGameState(GameState state);
    /// The save record. Without a game manager (tools, early start-up) a process-wide
    /// stand-in record is returned and a warning logged, so callers never crash.
    static StoreData& Data();
    /// The run counters; a stand-in without a game manager, as for Data().
    static SessionData& Session();
    /// The runs of this process that reached game over; a stand-in without a game manager.
    static RunHistory& History();

    /// Adds `amount` (negative to spend) to the coin balance, notifies onTotalCoins and
    /// reports the change. Does not save and does not stop at zero.
    void UpdateTotalCoins(std::int32_t amount, std::string_view source);
    void UpdateTotalGems(std::int32_t amount, std::string_view source);
    /// Stores `score` as the high score unconditionally; callers check that it is higher.
    void UpdateHighScore(std::int32_t score);
    /// Writes the save record; false when the write failed (the old file is then kept).
    bool SaveData();
    /// New, zeroed run counters.
    void RenewSessionData();
    void UpdateSessionData(const std::function<void(SessionData&)>& updateAction);
    /// Runs `routine` on the game manager's behalf, so it outlives the component that asked.
    platform::RoutineHandle StartAuxRoutine(platform::Routine routine);
    /// Loads "Game" in the background.
    void RestartGame();
    /// Loads the active scene again, by name.
    void RestartScene();

    GameStateMachine& fsm() { return fsm_; }

    void OnEnable() override;
    void OnDisable() override;

    /// The engine's scene-loaded notification lands here (public for tests and tools).
    void OnSceneLoaded(const std::string& sceneName);
    void OnStepUpdate(std::int32_t value);
    /// Suspended (true) or resumed (false).
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void OnSingletonAwake() override;

private:
    GameStateMachine fsm_;
    StoreData storeData_;
    SessionData sessionData_;
    RunHistory runHistory_;
    platform::Subscription sceneLoaded_;
    platform::Subscription suspended_;
    platform::Subscription resumed_;
    platform::Subscription quitting_;
    platform::Subscription onStep_;
    int stateReportId_ = -1;
};

}  // namespace core
