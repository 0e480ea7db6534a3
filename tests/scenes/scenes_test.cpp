/*
 * Boots the game as a launch would and checks which scene a first or returning player reaches. A
 * test may write a save record, then boots, then steps simulated frames of one sixtieth of a
 * second and checks the active scene, the game state and the stored flags. Preferences, tweens and
 * the data folder are shared by the whole process, so the fixture resets or replaces them around
 * each test. A second fixture adds a drawing stage, which lets scenes and the transition overlay
 * be judged by their pixels.
 */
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
#include "onboarding/prologue_manager.h"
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

// The app's start-up: scenes and templates registered, the start-up set built, "Boot" loaded.
class StartupTest : public ::testing::Test {
protected:
    // The test's own name goes into the folder name, so two tests of this suite running side by
    // side do not share save files.
    StartupTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("tilerun-scenes-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          tweens(platform::FrameSlot::Tweens, [] {
              platform::Tweens::Update(platform::Time::deltaTime(),
                                       platform::Time::unscaledDeltaTime());
          }) {
        // A folder left by an aborted run could hold a save record that sends this test down
        // another route, so it is emptied first. The path is set before the preferences are reset,
        // so that what is read afterwards comes from the new folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::DataFolder::SetPath(folder.string());
        platform::Preferences::Reset();
        platform::Tweens::KillAll();
    }
    // This body runs before the members are destroyed, so the tweens are killed while the runtime
    // and its objects still exist.
    ~StartupTest() override {
        platform::Tweens::KillAll();
        platform::Preferences::Reset();
        std::filesystem::remove_all(folder);
    }

    void Boot() {
        // Scenes are found by name, so they are registered before anything loads one, and the
        // start-up set is built before "Boot" opens. A failed assertion here returns from this
        // method only, not from the calling test.
        scenes::RegisterGameScenes();
        ASSERT_NE(core::Bootloader::Execute(), nullptr);
        platform::SceneManager::LoadScene("Boot");
    }
    // A save record from an earlier launch with the onboarding flags given.
    static void SaveFlags(bool prologueShown, bool tutorialShown) {
        // Must run before Boot, because the route is chosen from the record found at start-up.
        core::StoreData data;
        data.prologueShown = prologueShown;
        data.tutorialShown = tutorialShown;
        data.schemaVersion = 1;
        ASSERT_TRUE(core::DataPersister::SaveData(data));
    }
    static onboarding::PrologueManager& Prologue() {
        // The reference points into the live scene, so the tests use it only until they let the
        // frames run that change the scene.
        platform::GameObject* object = platform::GameObject::Find("Prologue Manager");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<onboarding::PrologueManager>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The step is fixed, so frame counts stand for simulated time whatever the machine's
            // speed: 60 frames are one second, 31 a little over half.
            platform::FrameLoop::Frame(1.0f / 60.0f);
        }
    }

    std::filesystem::path folder;
    // Declared before the stages, so it is constructed before them and outlives them on the way
    // out.
    platform::ScopedRuntime runtime;
    platform::FunctionStage tweens;
};

TEST_F(StartupTest, AFirstLaunchShowsThePrologueAndConfirmLeadsToTheTutorial) {
    Boot();
    // One second covers the splash, which is over by frame 31, and the background load that starts
    // after it.
    Frames(60);
    onboarding::PrologueManager& prologue = Prologue();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Boot");
    ASSERT_TRUE(prologue.isShown());
    EXPECT_TRUE(prologue.prologueContent.Get()->activeSelf());
    ASSERT_TRUE(prologue.isSceneReady());
    prologue.confirmButton.Get()->Press();
    // The button goes dead within the press itself, before another frame runs, so a second press
    // cannot start a second departure.
    EXPECT_FALSE(prologue.confirmButton.Get()->interactable());
    // Saved at once, so a crash now never shows the prologue again.
    EXPECT_TRUE(core::DataPersister::LoadData().prologueShown);
    Frames(5);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
    EXPECT_EQ(core::GameManager::State(), core::GameState::Tutorial);
    ASSERT_NE(platform::GameObject::Find("Main Camera"), nullptr);
}

TEST_F(StartupTest, ConfirmIsRefusedUntilTheTutorialIsReady) {
    Boot();
    Frames(31);  // the splash is over and the prologue shows, its load not yet started
    onboarding::PrologueManager& prologue = Prologue();
    ASSERT_TRUE(prologue.isShown());
    ASSERT_FALSE(prologue.isSceneReady());
    // A press that comes too early changes nothing: the prologue stays, the button stays usable,
    // and the same press works once the scene is ready.
    prologue.confirmButton.Get()->Press();
    EXPECT_FALSE(prologue.isLeaving());
    EXPECT_TRUE(prologue.confirmButton.Get()->interactable());
    Frames(30);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Boot");
    // Closed during the prologue: the next launch shows it again.
    EXPECT_FALSE(core::DataPersister::LoadData().prologueShown);
    ASSERT_TRUE(prologue.isSceneReady());
    prologue.confirmButton.Get()->Press();
    Frames(5);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
}

TEST_F(StartupTest, AFailedBackgroundLoadLetsConfirmLoadTheSceneDirectly) {
    Boot();
    // One frame is early enough to change the target, since the background load starts only after
    // the prologue shows, around frame 31.
    Frames(1);
    onboarding::PrologueManager& prologue = Prologue();
    prologue.nextScene = "Later";  // not registered yet: the background load fails
    Frames(60);
    ASSERT_TRUE(prologue.loadFailed());
    EXPECT_FALSE(prologue.isSceneReady());
    // The failed load is not repeated, so the scene never reports ready. Registering it now lets
    // the press succeed through the direct load instead.
    platform::SceneManager::Register("Later", [] {});
    prologue.confirmButton.Get()->Press();
    EXPECT_TRUE(prologue.isLeaving());
    Frames(5);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Later");
    EXPECT_TRUE(core::DataPersister::LoadData().prologueShown);
}

TEST_F(StartupTest, APlayerWhoSawThePrologueOnlyGoesStraightToTheTutorial) {
    SaveFlags(true, false);
    Boot();
    Frames(40);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
}

TEST_F(StartupTest, APlayerWhoFinishedTheTutorialGoesToTheFirstRun) {
    SaveFlags(true, true);
    // The run moves on from the intro by itself, so the states are recorded as they come.
    std::vector<core::GameState> states;
    // The listener writes to a local by reference, so it is removed with the same keys before the
    // vector goes out of scope. It is added before Boot to catch the first state.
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
    SaveFlags(true, false);
    Boot();
    Frames(40);
    core::TransitionManager* transitions = core::TransitionManager::Instance();
    ASSERT_NE(transitions, nullptr);
    int ended = 0;
    transitions->OnTransitionEnd.Add(this, this, [&] { ++ended; });
    transitions->TransitionToScene("Menu");
    // Stops at the first end signal, or after 300 frames (five seconds), so a transition that
    // never ends fails the count below instead of hanging.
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
    // The base fixture is built first, and the framebuffer is declared before the stage that draws
    // into it. The interface is drawn second so that it lies over the world.
    RenderedStartupTest()
        : render(platform::FrameSlot::Render, [this] {
              platform::Renderer::Render(framebuffer);
              platform::UiStage::Draw(framebuffer);
          }) {}

    // Counts exact matches only, so letter edges blended with the background are left out and the
    // tests ask for a minimum, not an exact number.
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

// These must equal the colours that the boot title and the transition panel are drawn with;
// converting through the same function gives the same rounding.
constexpr platform::Color32 kTitle = platform::Color32::FromColor({0.96f, 0.93f, 0.82f, 1.0f});
constexpr platform::Color32 kPanel = platform::Color32::FromColor({0.09f, 0.08f, 0.14f, 1.0f});

TEST_F(RenderedStartupTest, EachSceneShowsItselfAndTheTransitionCoversTheSwitch) {
    SaveFlags(true, false);
    Boot();
    Frames(1);
    const platform::Color32 bootBackground = framebuffer.At(5, 5);
    EXPECT_GT(CountPixels(kTitle), 100);  // "Boot" in large letters
    Frames(40);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
    EXPECT_NE(framebuffer.At(5, 5), bootBackground);
    // The tutorial's first instruction, in cream letters over its panel.
    EXPECT_GT(
        CountPixels(platform::Color32::FromColor(platform::Sprites::palette().Named("cream"))),
        100);

    platform::Color32 atSwitch{};
    // The signal comes before the new scene is drawn, so the framebuffer still holds the previous
    // frame when the pixel is read.
    const platform::ListenerId listener = platform::SceneManager::sceneLoaded().Add(
        [&](const std::string&) { atSwitch = framebuffer.At(5, 320); });
    core::TransitionManager::Instance()->TransitionToScene("Menu");
    // About 3.3 seconds, long enough for the panel to cover the screen, the scene to change and
    // the panel to leave.
    Frames(200);
    platform::SceneManager::sceneLoaded().Remove(listener);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
    // The last picture of the old scene was the panel, all over the screen.
    EXPECT_EQ(atSwitch, kPanel);
    EXPECT_EQ(CountPixels(kPanel), 0);  // and it has gone again
}

}  // namespace
}  // namespace scenes
