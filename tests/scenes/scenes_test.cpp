#include "scenes/register_scenes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bootloader.h"
#include "core/data_persister.h"
#include "core/game_manager.h"
#include "core/transition_manager.h"
#include "platform/clock.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "scenes/startup_router.h"

namespace scenes {
namespace {

TEST(StartupRoute, FollowsTheSaveRecordsFlags) {
    const struct {
        bool tutorialShown, menuShown;
        std::string_view scene;
    } cases[] = {{false, false, "Tutorial"},
                 {false, true, "Tutorial"},
                 {true, false, "Game"},
                 {true, true, "Menu"}};
    for (const auto& c : cases) {
        core::StoreData data;
        data.tutorialShown = c.tutorialShown;
        data.menuShown = c.menuShown;
        EXPECT_EQ(ChooseStartupScene(data), c.scene) << c.tutorialShown << c.menuShown;
    }
}

// The app's start-up: scenes and templates registered, the start-up set built, "Boot" loaded.
class StartupTest : public ::testing::Test {
protected:
    StartupTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("tilerun-scenes-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          tweens(platform::FrameSlot::Tweens, [] {
              platform::Tweens::Update(platform::Time::deltaTime(),
                                       platform::Time::unscaledDeltaTime());
          }) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::DataFolder::SetPath(folder.string());
        platform::Preferences::Reset();
        platform::Tweens::KillAll();
    }
    ~StartupTest() override {
        platform::Tweens::KillAll();
        platform::Preferences::Reset();
        std::filesystem::remove_all(folder);
    }

    void Boot() {
        scenes::RegisterGameScenes();
        ASSERT_NE(core::Bootloader::Execute(), nullptr);
        platform::SceneManager::LoadScene("Boot");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::FrameLoop::Frame(1.0f / 60.0f);
        }
    }

    std::filesystem::path folder;
    platform::ScopedRuntime runtime;
    platform::FunctionStage tweens;
};

TEST_F(StartupTest, AFirstLaunchGoesFromBootToTheTutorial) {
    Boot();
    Frames(20);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Boot");
    Frames(20);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
    EXPECT_EQ(core::GameManager::State(), core::GameState::Tutorial);
    EXPECT_TRUE(std::filesystem::exists(folder / "game.dat"));
    ASSERT_NE(platform::GameObject::Find("Main Camera"), nullptr);
}

TEST_F(StartupTest, APlayerWhoFinishedTheTutorialGoesToTheFirstRun) {
    {
        core::StoreData data;
        data.tutorialShown = true;
        data.schemaVersion = 1;
        ASSERT_TRUE(core::DataPersister::SaveData(data));
    }
    // The run moves on from the intro by itself, so the states are recorded as they come.
    std::vector<core::GameState> states;
    core::GameStateMachine::OnGameStateChanged.Add(
        &states, &states, [&](core::GameState state) { states.push_back(state); });
    Boot();
    Frames(40);
    core::GameStateMachine::OnGameStateChanged.Remove(&states, &states);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), core::GameState::Intro);
}

TEST_F(StartupTest, TheTransitionOverlayCarriesThePlayerToTheMenu) {
    Boot();
    Frames(40);
    core::TransitionManager* transitions = core::TransitionManager::Instance();
    ASSERT_NE(transitions, nullptr);
    int ended = 0;
    transitions->OnTransitionEnd.Add(this, this, [&] { ++ended; });
    transitions->TransitionToScene("Menu");
    for (int i = 0; i < 300 && ended == 0; ++i) {
        Frames(1);
    }
    transitions->OnTransitionEnd.Remove(this, this);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(core::GameManager::State(), core::GameState::Menu);
    // The start-up set survived the change; the scene's own objects are the new scene's.
    EXPECT_EQ(core::TransitionManager::Instance(), transitions);
}

// Draws frames as the app does: the world through the main camera, then the interface.
class RenderedStartupTest : public StartupTest {
protected:
    RenderedStartupTest()
        : render(platform::FrameSlot::Render, [this] {
              platform::Renderer::Render(framebuffer);
              platform::UiStage::Draw(framebuffer);
          }) {}

    int CountPixels(platform::Color32 colour) const {
        int count = 0;
        for (int y = 0; y < framebuffer.Height(); ++y) {
            for (int x = 0; x < framebuffer.Width(); ++x) {
                count += framebuffer.At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    platform::Framebuffer framebuffer;
    platform::FunctionStage render;
};

constexpr platform::Color32 kTitle = platform::Color32::FromColor({0.96f, 0.93f, 0.82f, 1.0f});
constexpr platform::Color32 kPanel = platform::Color32::FromColor({0.09f, 0.08f, 0.14f, 1.0f});

TEST_F(RenderedStartupTest, EachSceneShowsItsNameAndTheTransitionCoversTheSwitch) {
    Boot();
    Frames(1);
    const platform::Color32 bootBackground = framebuffer.At(5, 5);
    EXPECT_GT(CountPixels(kTitle), 100);  // "Boot" in large letters
    Frames(40);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
    EXPECT_NE(framebuffer.At(5, 5), bootBackground);
    EXPECT_GT(CountPixels(kTitle), 100);

    platform::Color32 atSwitch{};
    const platform::ListenerId listener = platform::SceneManager::sceneLoaded().Add(
        [&](const std::string&) { atSwitch = framebuffer.At(5, 320); });
    core::TransitionManager::Instance()->TransitionToScene("Menu");
    Frames(200);
    platform::SceneManager::sceneLoaded().Remove(listener);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
    // The last picture of the old scene was the panel, all over the screen.
    EXPECT_EQ(atSwitch, kPanel);
    EXPECT_EQ(CountPixels(kPanel), 0);  // and it has gone again
}

}  // namespace
}  // namespace scenes
