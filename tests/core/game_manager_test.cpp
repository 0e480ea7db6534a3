/*
 * Tests GameManager together with the parts it drives: the state machine, the saved record, the
 * run's session counters, scene loading and the hooks to other subsystems. The fixture creates one
 * manager on an object that survives scene loads, and tests then change state, load scenes or
 * raise application events and check what follows. Order matters in several cases: state listeners
 * run before the counters are renewed, and a suspend or quit saves before it reports. Hooks and
 * channels are global, so each test removes what it added.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/analytics_reports.h"
#include "core/events.h"
#include "core/game_hooks.h"
#include "core/scene_loader.h"
#include "core/store_data_json.h"
#include "core_test_env.h"
#include "platform/application.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "runtime_test_env.h"

namespace core {
namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Game", "Tutorial", "Other"}) {
            // The scenes are empty, so whatever changes after a load comes from the manager and
            // not from scene content.
            platform::SceneManager::Register(name, [] {});
        }
        auto& object = platform::GameObject::Create("Bootables");
        // Without this the first scene load would destroy the manager that the tests hold a
        // pointer to.
        platform::DontDestroyOnLoad(object);
        manager = &object.AddComponent<GameManager>();
    }

    // Asks for the scene and runs one frame, after which the load and the manager's reaction to it
    // are expected to be done.
    void Load(const char* scene) {
        platform::SceneManager::LoadScene(scene);
        env.Frames(1);
    }

    // Declared before env, so the data folder exists before the runtime starts and is removed only
    // after the runtime has been torn down.
    testing::DataFolderEnv data;
    testing::RuntimeEnv env;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, CreationStartsAtNoneAndLoadsTheSave) {
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(GameManager::State(), GameState::None);
    EXPECT_EQ(manager->fsm().currentState(), nullptr);
    EXPECT_EQ(GameManager::Data().schemaVersion, 1);
    EXPECT_TRUE(std::filesystem::exists(data.path("game.dat")));
}

TEST_F(GameManagerTest, ADuplicateNeitherTouchesTheSaveNorSubscribes) {
    // The first manager has already written the file. With it removed, its return would show that
    // the duplicate loaded or saved too.
    std::filesystem::remove(data.path("game.dat"));
    const std::size_t stepListeners = Events::onStep.SubscriberCount();
    auto& duplicate = platform::GameObject::Create("Bootables").AddComponent<GameManager>();
    EXPECT_TRUE(duplicate.isDuplicate());
    EXPECT_FALSE(std::filesystem::exists(data.path("game.dat")));
    EXPECT_EQ(Events::onStep.SubscriberCount(), stepListeners);

    GameManager::SetGameState(GameState::Play);
    // A step in Play scores one point, so a second subscriber would make the score 2.
    GameManager::Session().SetStep(1);
    EXPECT_EQ(GameManager::Session().score(), 1);  // counted once, not twice
    env.Frames(1);
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, SceneLoadsSetTheStateAndRenewTheRun) {
    // The rows run in order and build on each other: "Other" has no state of its own, so it keeps
    // the Intro and the counters left by "Game".
    const struct {
        const char* scene;
        GameState state;
        bool renewed;
    } cases[] = {
        {"Menu", GameState::Menu, false},
        {"Game", GameState::Intro, true},
        {"Other", GameState::Intro, false},
        {"Tutorial", GameState::Tutorial, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // A coin count of 5 and a stopped clock are set before each load. Coins fall to 0 only
        // where the run is renewed, while the time scale must return to 1 every time.
        GameManager::Session().set_coin(5);
        platform::Time::SetTimeScale(0.0f);
        Load(c.scene);
        EXPECT_EQ(GameManager::State(), c.state);
        EXPECT_EQ(GameManager::Session().coin(), c.renewed ? 0 : 5);
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        EXPECT_EQ(SceneLoader::currentScene(), c.scene);
    }
    EXPECT_EQ(SceneLoader::previousScene(), "Other");
}

TEST_F(GameManagerTest, StateListenersStillSeeThePreviousRunsCounters) {
    GameManager::Session().set_score(40);
    // The value -1 cannot come from the session here, so it would show that the listener was never
    // called.
    int seenScore = -1;
    GameStateMachine::OnGameStateChanged.Add(
        this, this, [&](GameState) { seenScore = GameManager::Session().score(); });
    // The load changes the state first and renews the session after it, so the listener reads 40
    // and the check after the load reads 0.
    Load("Game");
    GameStateMachine::OnGameStateChanged.Remove(this, this);
    EXPECT_EQ(seenScore, 40);
    EXPECT_EQ(GameManager::Session().score(), 0);
}

TEST_F(GameManagerTest, StepsScoreOnlyInPlay) {
    const struct {
        GameState state;
        int score;
    } cases[] = {{GameState::Play, 1},     {GameState::Safezone, 0}, {GameState::Intro, 0},
                 {GameState::GameOver, 0}, {GameState::Pause, 0},    {GameState::Menu, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        // Starts each case from step 0 and score 0, so the single step below gives step 1, and
        // score 1 only in Play.
        manager->RenewSessionData();
        GameManager::SetGameState(c.state);
        GameManager::Session().SetStep(GameManager::Session().step() + 1);
        EXPECT_EQ(GameManager::Session().step(), 1);
        EXPECT_EQ(GameManager::Session().score(), c.score);
    }
}

// The manager adds and stores without limits: 10 - 25 leaves -15, and a high score of 50 is
// replaced by 20. Callers have to check for enough coins or a better score themselves.
TEST_F(GameManagerTest, BalancesAndHighScoreAreTakenAsGiven) {
    int lastCoins = 0;
    Events::onTotalCoins.Add(this, this, [&](int coins) { lastCoins = coins; });
    manager->UpdateTotalCoins(10, "gameplay");
    manager->UpdateTotalCoins(-25, "continue_fee");
    Events::onTotalCoins.Remove(this, this);
    EXPECT_EQ(GameManager::Data().totalCoins, -15);
    EXPECT_EQ(lastCoins, -15);

    manager->UpdateHighScore(50);
    manager->UpdateHighScore(20);
    EXPECT_EQ(GameManager::Data().highScore, 20);
}

TEST_F(GameManagerTest, SuspendAndQuitSaveTheRecord) {
    manager->UpdateTotalGems(3, "gameplay");
    platform::Application::RaiseSuspended();
    EXPECT_EQ(ParseStoreData(data.Read("game.dat"))->totalGems, 3);
    platform::Application::RaiseResumed();

    manager->UpdateTotalCoins(7, "gameplay");
    platform::Application::RaiseQuitting();
    EXPECT_EQ(ParseStoreData(data.Read("game.dat"))->totalCoins, 7);
}

// The suspend in Menu must not call the hook and the one in Play must, so the count ends at 1.
TEST_F(GameManagerTest, SuspendDuringPlayPausesThroughThePausePanel) {
    int pauses = 0;
    GameHooks::pauseFromSuspend = [&] { ++pauses; };
    GameManager::SetGameState(GameState::Menu);
    platform::Application::RaiseSuspended();
    platform::Application::RaiseResumed();
    GameManager::SetGameState(GameState::Play);
    platform::Application::RaiseSuspended();
    // The hook refers to a local variable and must be cleared before that goes out of scope.
    GameHooks::pauseFromSuspend = nullptr;
    EXPECT_EQ(pauses, 1);
}

// Records every call from the core into the subsystems above it, in order; restores the hooks.
class HookRecorder {
public:
    // The function given here is called when a hook fires, not now, so an entry can show what was
    // on disk at that very moment.
    explicit HookRecorder(std::function<std::string()> saved) : saved_(std::move(saved)) {
        GameHooks::resetIdleTimer = [this] { calls.push_back("idle reset"); };
        GameHooks::pauseFromSuspend = [this] { calls.push_back("pause panel " + saved_()); };
        AnalyticsReports::onScreenView.Add(this, &calls, [this](std::string_view screen) {
            calls.push_back("screen " + std::string(screen));
        });
        AnalyticsReports::onBalanceUpdated.Add(
            this, &calls, [this](const AnalyticsReports::BalanceChange& change) {
                calls.push_back("balance " + std::to_string(change.amount) + " " +
                                std::string(change.currency) + " " + std::string(change.source));
            });
        AnalyticsReports::onResourceCollected.Add(
            this, &calls, [this](const AnalyticsReports::ResourceCollected& resource) {
                calls.push_back("resource " + std::string(resource.type) + " " +
                                std::to_string(resource.amount) + " " +
                                std::string(resource.source));
            });
        AnalyticsReports::onGameStatus.Add(this, &calls, [this](std::string_view status) {
            calls.push_back("status " + std::string(status) + " " + saved_());
        });
    }
    // The hooks and subscriptions hold a pointer to this object, so they all have to go before it
    // does.
    ~HookRecorder() {
        GameHooks::resetIdleTimer = nullptr;
        GameHooks::pauseFromSuspend = nullptr;
        AnalyticsReports::onScreenView.Remove(this, &calls);
        AnalyticsReports::onBalanceUpdated.Remove(this, &calls);
        AnalyticsReports::onResourceCollected.Remove(this, &calls);
        AnalyticsReports::onGameStatus.Remove(this, &calls);
    }
    // A copy would record nothing, since the lambdas point at the first object, yet destroying it
    // would clear the global hooks.
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    std::vector<std::string> calls;

private:
    std::function<std::string()> saved_;
};

TEST_F(GameManagerTest, SuspendSavesBeforeItPausesAndReports) {
    // Each hook notes the coin balance the file holds at that moment.
    HookRecorder hooks(
        [this] { return std::to_string(ParseStoreData(data.Read("game.dat"))->totalCoins); });
    GameManager::SetGameState(GameState::Play);
    // Drops anything the change to Play reported, leaving only the calls caused by the events
    // below.
    hooks.calls.clear();
    manager->UpdateTotalCoins(4, "claim_reward");
    platform::Application::RaiseSuspended();
    platform::Application::RaiseResumed();
    manager->UpdateTotalCoins(-1, "shop");
    platform::Application::RaiseQuitting();
    // The pause panel already finds 4 coins on disk, so the save came first. The -1 then brings
    // the balance to 3, which the quit report also finds saved.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{
                               "balance 4 coin claim_reward",
                               "pause panel 4",
                               "status app_suspend 4",
                               "status app_resume_from_suspend 4",
                               "balance -1 coin shop",
                               "status app_quit 3",
                           }));
}

TEST_F(GameManagerTest, StatesAndCountersCallTheirSubsystems) {
    HookRecorder hooks([] { return std::string(); });
    GameManager::SetGameState(GameState::Menu);
    GameManager::SetGameState(GameState::Intro);
    GameManager::SetGameState(GameState::Play);
    GameManager::SetGameState(GameState::Pause);
    GameManager::SetGameState(GameState::Play);
    GameManager::SetGameState(GameState::GameOver);
    GameManager::Session().AddCoin(2);
    GameManager::Session().AddGem(1);
    manager->UpdateTotalGems(-5, "reroll_fee");
    // Pause and GameOver are reported as screens, but Play is not, although it is entered twice.
    // Session pickups are reported as resources, and changes to the saved totals as signed
    // balances.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{
                               "idle reset",
                               "screen Pause",
                               "screen GameOver",
                               "resource pickup 2 pickup",
                               "resource gem 1 pickup",
                               "balance -5 gem reroll_fee",
                           }));
    // The gem picked up in the run does not go into the saved total, which would otherwise be -4.
    EXPECT_EQ(GameManager::Data().totalGems, -5);
}

TEST_F(GameManagerTest, UpdateSessionDataHandsOverTheLiveCounters) {
    // The callback gets a reference to the manager's own counters; on a copy, the 6 points would
    // be lost.
    manager->UpdateSessionData([](SessionData& session) { session.AddScore(6); });
    EXPECT_EQ(GameManager::Session().score(), 6);
}

TEST_F(GameManagerTest, RestartsLoadTheGameOrTheActiveSceneAgain) {
    int loads = 0;
    const platform::ListenerId listener =
        platform::SceneManager::sceneLoaded().Add([&](const std::string&) { ++loads; });
    manager->RestartGame();
    // Waits for up to 10 frames, so the test does not depend on how many the restart takes.
    env.FramesUntil([&] { return loads == 1; }, 10);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(GameManager::State(), GameState::Intro);

    // A nonzero step shows that reloading the same scene also renews the run.
    GameManager::Session().set_step(9);
    manager->RestartScene();
    env.Frames(1);
    platform::SceneManager::sceneLoaded().Remove(listener);
    EXPECT_EQ(loads, 2);
    // Game was loaded from Game, so the previous scene has the same name as the current one.
    EXPECT_EQ(SceneLoader::previousScene(), "Game");
    EXPECT_EQ(GameManager::Session().step(), 0);
}

// Never finishes by itself, and writes through the reference each time it resumes, so the counter
// must outlive the last frame that is run.
platform::Routine CountFrames(int& frames) {
    for (;;) {
        co_await platform::NextFrame{};
        ++frames;
    }
}

TEST_F(GameManagerTest, AnAuxRoutineOutlivesTheComponentThatAskedForIt) {
    auto& asker = platform::GameObject::Create("asker");
    int frames = 0;
    manager->StartAuxRoutine(CountFrames(frames));
    platform::Destroy(asker);
    env.Frames(3);
    // Two rather than three, so the test holds whether or not the first frame is already counted.
    EXPECT_GE(frames, 2);
}

}  // namespace
}  // namespace core
