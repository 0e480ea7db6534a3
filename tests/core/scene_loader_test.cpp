/*
 * Checks loading scenes by name, frame by frame: StartLoading opens one pending operation, which
 * either activates by itself or is held until CompleteLoading. While one is pending, further
 * requests are ignored; completing or resetting frees the slot. The loader's state is static, so
 * the environment resets it around each test.
 */
#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/scenes.h"
#include "runtime_test_env.h"

namespace core {
namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    // The scenes build nothing, since the tests look only at which name is active. The loader test
    // for unknown scenes relies on "Nowhere" not being in this list.
    void SetUp() override {
        for (const char* name : {"Menu", "Game"}) {
            platform::SceneManager::Register(name, [] {});
        }
    }
    static const std::string& Active() { return platform::SceneManager::ActiveSceneName(); }
    testing::RuntimeEnv env;
};

TEST_F(SceneLoaderTest, AHeldLoadWaitsForCompleteLoadingAndBlocksOthers) {
    SceneLoader::StartLoading("Game", false);
    env.Frames(5);
    EXPECT_EQ(Active(), "");
    ASSERT_NE(SceneLoader::asyncLoadOperation(), nullptr);
    // A held load stops at 0.9 however many frames run; the remainder belongs to the activation.
    EXPECT_FLOAT_EQ(SceneLoader::asyncLoadOperation()->progress(), 0.9f);

    SceneLoader::StartLoading("Menu", true);  // ignored: one is pending
    env.Frames(3);
    EXPECT_EQ(Active(), "");

    SceneLoader::CompleteLoading();
    // The pending operation is gone at once, but the scene itself becomes active only after
    // further frames.
    EXPECT_EQ(SceneLoader::asyncLoadOperation(), nullptr);
    env.Frames(2);
    EXPECT_EQ(Active(), "Game");
}

TEST_F(SceneLoaderTest, CompleteWithoutAPendingLoadDoesNothingAndResetForgets) {
    SceneLoader::CompleteLoading();
    env.Frames(2);
    EXPECT_EQ(Active(), "");

    SceneLoader::StartLoading("Menu", false);
    const platform::SceneLoadOperation* held = SceneLoader::asyncLoadOperation();
    SceneLoader::ResetLoading();
    EXPECT_EQ(SceneLoader::asyncLoadOperation(), nullptr);
    // Without the reset this request would be ignored, because the held Menu load would still be
    // pending.
    SceneLoader::StartLoading("Game", true);
    ASSERT_NE(SceneLoader::asyncLoadOperation(), nullptr);
    EXPECT_NE(SceneLoader::asyncLoadOperation(), held);
}

TEST_F(SceneLoaderTest, AnUnknownSceneDoesNotBlockLaterLoads) {
    SceneLoader::StartLoading("Nowhere", true);
    EXPECT_EQ(SceneLoader::asyncLoadOperation(), nullptr);
    SceneLoader::StartLoading("Menu", true);
    env.Frames(3);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneLoaderTest, TrackScenesKeepsPreviousAndCurrent) {
    EXPECT_EQ(SceneLoader::currentScene(), "");
    SceneLoader::TrackScenes("Menu");
    SceneLoader::TrackScenes("Game");
    EXPECT_EQ(SceneLoader::previousScene(), "Menu");
    EXPECT_EQ(SceneLoader::currentScene(), "Game");
}

// Gives the routine a component to run on. The flag is set after the co_await, so it turns true
// only once LoadRoutine has ended.
class Loader final : public platform::Component {
public:
    bool finished = false;
    platform::Routine Run() {
        co_await SceneLoader::LoadRoutine("Menu");
        finished = true;
    }
};

TEST_F(SceneLoaderTest, LoadRoutineEndsOnceTheSceneIsActive) {
    auto& object = platform::GameObject::Create("loader");
    // Keeps the object through the scene change; otherwise it would go with the old scene and the
    // routine could not finish.
    platform::DontDestroyOnLoad(object);
    auto& loader = object.AddComponent<Loader>();
    loader.StartRoutine(loader.Run());
    // The limit of 20 frames turns a routine that never ends into a failed check below instead of
    // a long wait.
    env.FramesUntil([&] { return loader.finished; }, 20);
    EXPECT_TRUE(loader.finished);
    EXPECT_EQ(Active(), "Menu");
}

}  // namespace
}  // namespace core
