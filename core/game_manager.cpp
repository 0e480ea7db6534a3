/*
 * Keeps the save record, the run counters and the state machine behind static accessors, and feeds
 * them from outside signals. While the manager is enabled, scene loads choose the state and renew
 * the counters, steps add score, and a suspend or quit writes the record. State objects are
 * registered on awake, before a switch can enter them. Balance and high score changes go into the
 * record first and to listeners after, so a listener that reads the record sees the new value.
 */
#include "core/game_manager.h"

#include <memory>

#include "core/analytics_reports.h"
#include "core/data_persister.h"
#include "core/events.h"
#include "core/game_hooks.h"
#include "core/game_states.h"
#include "core/math_helper.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "core/screen_helper.h"
#include "core/store_data_json.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/state_report.h"
#include "platform/time.h"

namespace core {
namespace {

// Each `Record` type has its own static record and warning flag, so the save record, the run and
// the history warn once each. The same object comes back on every call: writes to it stay visible
// to later callers, but do not move into a manager created afterwards.
template <class Record>
Record& StandIn(const char* what) {
    static Record record;
    static bool warned = false;
    if (!warned) {
        warned = true;
        platform::Logger::LogWarning(std::string("[GameManager] No game manager; ") + what +
                                     " is a stand-in that is never saved.");
    }
    return record;
}

}  // namespace

GameState GameManager::State() {
    const GameManager* instance = Instance();
    return instance ? instance->fsm_.GetCurrentState() : GameState::None;
}

// Without an instance the request is dropped and no listener is told.
void GameManager::SetGameState(GameState state) {
    if (GameManager* instance = Instance()) {
        instance->fsm_.SetState(state);
    }
}

StoreData& GameManager::Data() {
    GameManager* instance = Instance();
    return instance ? instance->storeData_ : StandIn<StoreData>("the save record");
}

SessionData& GameManager::Session() {
    GameManager* instance = Instance();
    return instance ? instance->sessionData_ : StandIn<SessionData>("the run");
}

RunHistory& GameManager::History() {
    GameManager* instance = Instance();
    return instance ? instance->runHistory_ : StandIn<RunHistory>("the run history");
}

// A state left out here could not be entered: the machine would exit the old object, log an error
// and keep that object current.
void GameManager::OnSingletonAwake() {
    fsm_.RegisterState(GameState::None, std::make_unique<NoneState>());
    fsm_.RegisterState(GameState::Menu, std::make_unique<MenuState>());
    fsm_.RegisterState(GameState::Tutorial, std::make_unique<TutorialState>());
    fsm_.RegisterState(GameState::Intro, std::make_unique<IntroState>());
    fsm_.RegisterState(GameState::Play, std::make_unique<PlayState>());
    fsm_.RegisterState(GameState::Safezone, std::make_unique<SafezoneState>());
    fsm_.RegisterState(GameState::Pause, std::make_unique<PauseState>());
    fsm_.RegisterState(GameState::GameOver, std::make_unique<GameOverState>());
    fsm_.SetState(GameState::None);
    storeData_ = DataPersister::LoadData();
}

// Each registration here needs its counterpart in OnDisable, since the callbacks use `this`.
void GameManager::OnEnable() {
    sceneLoaded_ = platform::SceneManager::sceneLoaded().Subscribe(
        [this](const std::string& name) { OnSceneLoaded(name); });
    suspended_ = platform::Application::suspended().Subscribe([this] { OnApplicationPause(true); });
    resumed_ = platform::Application::resumed().Subscribe([this] { OnApplicationPause(false); });
    quitting_ = platform::Application::quitting().Subscribe([this] { OnApplicationQuit(); });
    onStep_ = Events::onStep.Subscribe(*this, &GameManager::OnStepUpdate);
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        state["state"] = ToString(fsm_.GetCurrentState());
        state["step"] = sessionData_.step();
        state["score"] = sessionData_.score();
        state["coins"] = sessionData_.coin();
        state["gems"] = sessionData_.gem();
        state["history"] = runHistory_.ToJson();
        // The journey's position; the world generation reports the live layout beside it.
        state["biome"] = storeData_.currentBiome;
        state["tier"] = storeData_.currentTier;
        // The whole record, as the save file holds it. Its launch stamps follow the wall clock:
        // tools comparing the state files of two seeded runs leave those lines out.
        state["save"] = ToJson(storeData_);
    });
}

void GameManager::OnDisable() {
    sceneLoaded_.Reset();
    suspended_.Reset();
    resumed_.Reset();
    quitting_.Reset();
    onStep_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

// The total is clamped, but the report carries the requested amount: at 2147483640 coins, adding
// 10 stores 2147483647 and reports 10.
void GameManager::UpdateTotalCoins(std::int32_t amount, std::string_view source) {
    storeData_.totalCoins = MathHelper::SaturatingAdd(storeData_.totalCoins, amount);
    Events::onTotalCoins.Trigger(storeData_.totalCoins);
    AnalyticsReports::onBalanceUpdated.Trigger({amount, "coin", source});
}

void GameManager::UpdateTotalGems(std::int32_t amount, std::string_view source) {
    storeData_.totalGems = MathHelper::SaturatingAdd(storeData_.totalGems, amount);
    Events::onTotalGems.Trigger(storeData_.totalGems);
    AnalyticsReports::onBalanceUpdated.Trigger({amount, "gem", source});
}

void GameManager::UpdateHighScore(std::int32_t score) {
    storeData_.highScore = score;
    Events::onHighScore.Trigger(score);
}

bool GameManager::SaveData() {
    return DataPersister::SaveData(storeData_);
}

// Assigns into the same member, so references handed out by Session() stay valid and read the
// fresh counters.
void GameManager::RenewSessionData() {
    sessionData_ = SessionData{};
    runHistory_.BeginRun();
}

void GameManager::UpdateSessionData(const std::function<void(SessionData&)>& updateAction) {
    if (updateAction) {
        updateAction(sessionData_);
    }
}

platform::RoutineHandle GameManager::StartAuxRoutine(platform::Routine routine) {
    return StartRoutine(std::move(routine));
}

void GameManager::RestartGame() {
    SceneLoader::Load(SceneName::Game);
}

void GameManager::RestartScene() {
    platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
}

// Play does not start here: the Game scene enters Intro, so steps score nothing until a later
// switch to Play. A scene with any other name than these three keeps the state and the counters.
void GameManager::OnSceneLoaded(const std::string& sceneName) {
    // Whatever time scale was set before the load, the new scene starts at normal speed.
    platform::Time::SetTimeScale(1.0f);
    ScreenHelper::Initialize();
    SceneLoader::TrackScenes(sceneName);
    // The state changes before the counters are renewed, so state listeners still see the
    // previous run's counters.
    if (sceneName == SceneName::Menu) {
        fsm_.SetState(GameState::Menu);
    } else if (sceneName == SceneName::Tutorial) {
        fsm_.SetState(GameState::Tutorial);
        RenewSessionData();
    } else if (sceneName == SceneName::Game) {
        // When the state is already Intro this switch does nothing, yet the counters are still
        // renewed.
        fsm_.SetState(GameState::Intro);
        RenewSessionData();
    }
}

// A score of 41 becomes 42 in Play; a step landed in Safezone or Tutorial leaves it at 41.
void GameManager::OnStepUpdate(std::int32_t) {
    if (fsm_.GetCurrentState() == GameState::Play) {
        sessionData_.set_score(sessionData_.score() + 1);
    }
}

// The record is written before the pause hook and the listeners run. Only Play asks for the panel,
// so a game already in Pause is not paused again, and resuming sends a report without changing the
// state.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveData();
        if (fsm_.GetCurrentState() == GameState::Play) {
            GameHooks::Call(GameHooks::pauseFromSuspend);
        }
        AnalyticsReports::onGameStatus.Trigger("app_suspend");
    } else {
        AnalyticsReports::onGameStatus.Trigger("app_resume_from_suspend");
    }
}

void GameManager::OnApplicationQuit() {
    SaveData();
    AnalyticsReports::onGameStatus.Trigger("app_quit");
}

}  // namespace core
