#include "scenes/tutorial_assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/scenes.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/player.h"
#include "player/player_locomotion.h"
#include "player/run_test_env.h"
#include "world/ld.h"

namespace scenes {
namespace {

// The shipped tutorial scene, drawn as the app draws it and played by touch. The pictures of
// each step go to the build folder for a person to look at.
class TutorialSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::SceneLoader::Reset();
        platform::SceneManager::Register("Game", [] { platform::GameObject::Create("First Run"); });
        platform::SceneManager::Register("Tutorial", [this] { manager = &BuildTutorial(); });
        ASSERT_TRUE(platform::SceneManager::LoadScene("Tutorial"));
        env.Frames(2);
        ASSERT_TRUE(manager->isStarted());
    }
    void TearDown() override {
        platform::Input::Reset();
        core::SceneLoader::Reset();
    }

    static platform::Vec2 CentreOf(const char* name) {
        const platform::GameObject* object = platform::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        const platform::Rect r = object->GetComponent<platform::RectTransform>()->worldRect();
        return platform::UiScreen::ScreenToFramebuffer(
            {r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    }
    // A finger on the element's centre for a frame, then lifted.
    void Tap(const char* name) {
        const platform::Vec2 at = CentreOf(name);
        platform::Input::SetPointer(at, true);
        env.Frames(1);
        platform::Input::SetPointer(at, false);
        env.Frames(20);
    }
    void Save(const std::string& name) {
        ASSERT_TRUE(platform::WritePng(framebuffer, std::string(TILERUN_BINARY_DIR) + "/" + name));
    }

    player::testing::RunEnv env{7};
    platform::Framebuffer framebuffer;
    platform::RenderStage render{framebuffer};
    platform::UiFrameStages ui{framebuffer};
    onboarding::TutorialManager* manager = nullptr;
};

TEST_F(TutorialSceneTest, ByTouchOnlyThePromptedControlWorksUntilTheRunStarts) {
    player::PlayerLocomotion* legs = player::Player::Instance()->Locomotion();
    Save("tutorial_step_1.png");
    // The overlay lets only the framed control through.
    Tap("Attack");
    Tap("Jump");
    // Nor does the keyboard hop ahead before the jump is taught.
    platform::Input::SetKey(platform::Key::Space, true);
    env.Frames(1);
    platform::Input::SetKey(platform::Key::Space, false);
    env.Frames(40);
    EXPECT_EQ(manager->tutorialStep(), 0);
    EXPECT_EQ(core::GameManager::Session().step(), 0) << "no jump through the overlay";
    Tap("Guard");
    ASSERT_EQ(manager->tutorialStep(), 1);
    Save("tutorial_step_2.png");
    Tap("Guard");
    EXPECT_EQ(manager->tutorialStep(), 1);
    Tap("Attack");
    ASSERT_EQ(manager->tutorialStep(), 2);
    Save("tutorial_step_3.png");
    Tap("Jump");
    ASSERT_EQ(manager->tutorialStep(), 3);
    env.FramesUntil([legs] { return !legs->isJumping(); });
    Save("tutorial_step_4.png");

    // Held, the jump button keeps hopping until the third landing of the walk.
    platform::Input::SetPointer(CentreOf("Jump"), true);
    env.FramesUntil([this] { return manager->tutorialStep() == 4; }, 600);
    platform::Input::SetPointer(CentreOf("Jump"), false);
    ASSERT_EQ(manager->tutorialStep(), 4);
    env.FramesUntil([this] { return manager->isEnded(); }, 300);
    env.FramesUntil([legs] { return !legs->isJumping(); });
    env.Frames(40);
    Save("tutorial_step_5.png");
    // The walk's reports came from landings on steps 1 to 3; a jump buffered on the way may
    // still land on 4, and the strip reaches two steps further.
    const std::int32_t reached = core::GameManager::Session().step();
    EXPECT_GE(reached, 3);
    EXPECT_LE(reached, 4);
    const auto tiles = world::LD::tiles.InStepOrder();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front()->step, 0);
    EXPECT_EQ(tiles.back()->step, 6);
    EXPECT_EQ(tiles.size(), 7u);

    Tap("EndButton");
    EXPECT_TRUE(core::GameManager::Data().tutorialShown);
    env.FramesUntil([] { return platform::SceneManager::ActiveSceneName() == "Game"; }, 200);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
}

}  // namespace
}  // namespace scenes
