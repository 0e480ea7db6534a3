/*
 * Runs scene transitions frame by frame and checks their order: the overlay slides up, the scene
 * loads behind it, the overlay slides down and is removed. The fixture counts the manager's start
 * and end events and samples the panel at the moment the scene is loaded. A last test drives the
 * overlay's controller alone to check the timing of its slides.
 */
#include "core/transition_manager.h"

#include <gtest/gtest.h>

#include "core/transition_controller.h"
#include "platform/scenes.h"
#include "runtime_test_env.h"

namespace core {
namespace {

class TransitionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Register("Game", [] {});
        // The manager builds its overlay from the template of this name, so it must be registered
        // before a transition is requested.
        platform::Templates::Register("Transition", [](platform::GameObject& root) {
            root.AddComponent<TransitionController>();
        });
        auto& object = platform::GameObject::Create("Bootables");
        // The manager has to outlive the scene it replaces, or nothing would be left to finish the
        // transition.
        platform::DontDestroyOnLoad(object);
        manager = &object.AddComponent<TransitionManager>();
        manager->OnTransitionStart.Add(this, &starts, [this] { ++starts; });
        manager->OnTransitionEnd.Add(this, &ends, [this] { ++ends; });
        loadedListener = platform::SceneManager::sceneLoaded().Add([this](const std::string&) {
            TransitionController* controller = manager->transitionController();
            // A panel position of 0 means fully covering, so -1 marks the case of no controller at
            // the time of the load.
            panelAtLoad = controller ? controller->panelY() : -1.0f;
            transitioningAtLoad = manager->IsTransitioning();
        });
    }
    // The listener captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { platform::SceneManager::sceneLoaded().Remove(loadedListener); }

    testing::RuntimeEnv env;
    TransitionManager* manager = nullptr;
    int starts = 0;
    int ends = 0;
    float panelAtLoad = -1.0f;
    bool transitioningAtLoad = false;
    platform::ListenerId loadedListener = 0;
};

// Requests are repeated both within the same frame and one frame later, since the guard has to
// hold before and after the overlay's first update.
TEST_F(TransitionManagerTest, TwoQuickRequestsStartOneTransition) {
    manager->TransitionToScene("Game");
    manager->TransitionToScene("Game");
    env.Frames(1);
    manager->TransitionToScene("Game");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(manager->IsTransitioning());
    EXPECT_EQ(manager->transform().childCount(), 1);

    const int frames = env.FramesUntil([&] { return ends > 0; }, 400);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(manager->IsTransitioning());
    // About 1.1 s up, the load, then 1 s down.
    EXPECT_GE(frames, 120);
    // At 60 frames a second, 1.1 s up and 1 s down make 66 + 60 = 126 frames; the range leaves
    // room for the load.
    EXPECT_LE(frames, 140);
    // The overlay is checked one frame after the end event, once its destruction has gone through.
    env.Frames(1);
    EXPECT_EQ(manager->transform().childCount(), 0);
    EXPECT_EQ(manager->transitionController(), nullptr);
}

TEST_F(TransitionManagerTest, ThePanelCoversTheScreenWhenTheSceneSwitches) {
    manager->TransitionToScene("Game");
    env.FramesUntil([&] { return ends > 0; }, 400);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
    EXPECT_TRUE(transitioningAtLoad);
    EXPECT_NEAR(panelAtLoad, 0.0f, 1e-3f);
}

TEST_F(TransitionManagerTest, APausedGameStillFinishesItsTransition) {
    // With scaled time standing still, the transition can finish only if it runs on unscaled time.
    platform::Time::SetTimeScale(0.0f);
    manager->TransitionToScene("Game");
    env.FramesUntil([&] { return ends > 0; }, 400);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
}

TEST_F(TransitionManagerTest, AMissingOverlayStillLoadsTheScene) {
    manager->transitionTemplate = "NoSuchTemplate";
    manager->TransitionToScene("Game");
    env.Frames(3);
    // Without an overlay no transition is announced, yet the scene switch still goes ahead.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
}

TEST(TransitionController, SlidesFollowTheirTimeline) {
    testing::RuntimeEnv env;
    auto& controller = platform::GameObject::Create("overlay").AddComponent<TransitionController>();
    env.Frames(1);
    EXPECT_FLOAT_EQ(controller.fullHeight(), 2420.0f);
    // The panel rests one full height below its covering position of 0, and SlideDown brings it
    // back there.
    EXPECT_FLOAT_EQ(controller.panelY(), -2420.0f);

    controller.SlideUp();
    // Checked before any frame runs: SlideUp sets this starting alpha at once.
    EXPECT_FLOAT_EQ(controller.logoAlpha(), 0.15f);
    env.Frames(72);  // 1.2 s: the logo starts 0.15 s late
    EXPECT_FLOAT_EQ(controller.panelY(), 0.0f);
    EXPECT_NEAR(controller.logoY(), 1200.0f, 1.0f);

    controller.SlideDown();
    // The logo ends last, at 0.6 + 0.5 = 1.1 s, so 1.5 s leaves both slides finished.
    env.Frames(90);  // 1.5 s: panel 1 s; logo starts at 0.6 s and takes 0.5 s
    EXPECT_FLOAT_EQ(controller.panelY(), -2420.0f);
    EXPECT_NEAR(controller.logoY(), 0.0f, 1.0f);
    EXPECT_FALSE(platform::Tweens::IsTweening(&controller));  // the endless pulse stopped too
}

}  // namespace
}  // namespace core
