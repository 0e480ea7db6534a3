#include "scenes/run_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/cameras.h"
#include "platform/framebuffer.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/character_visibility.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"
#include "player/run_test_env.h"
#include "player/stat_manager.h"
#include "scenes/run_assembly.h"
#include "ui/floating_text.h"
#include "ui/floating_text_manager.h"
#include "ui/health_bar.h"
#include "ui/ui_game.h"

namespace scenes {
namespace {

// A run drawn into a framebuffer, with the world and the interface, as the app draws it.
// The pictures go to the build folder for a person to look at.
class DrawnRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        run = env.LoadRun({.autoplay = false});
        // With the troll gone and autoplay off, the jumps and hits come from the tests themselves.
        // The handle may be empty, hence the check.
        if (platform::GameObject* troll = run.troll.Get()) {
            platform::Destroy(*troll);
        }
        env.FramesUntil([] { return core::GameManager::State() == core::GameState::Play; }, 600);
        env.Frames(60);  // the summoning beam at the start of the run
        player = player::Player::Instance();
        health = player->Health();
    }
    void Save(const std::string& name) {
        // A failed ASSERT in a helper leaves only the helper. The test is marked as failed but
        // goes on to its remaining checks.
        ASSERT_TRUE(platform::WritePng(framebuffer, std::string(TILERUN_BINARY_DIR) + "/" + name));
    }
    // Waits for the takeoff and then for the landing, so each request becomes one full jump.
    // Without the first wait, the second could be satisfied while the character still stands.
    void Walk(int tiles) {
        for (int i = 0; i < tiles; ++i) {
            player::InputManager::Instance()->BindJump();
            env.FramesUntil([this] { return player->Locomotion()->isJumping(); });
            env.FramesUntil([this] { return !player->Locomotion()->isJumping(); });
        }
    }
    /// Lit pixels of the framebuffer at the character's box, summed over the channels.
    long Brightness() const {
        // The point lies 0.4 above the character's position, so the box covers the body and not
        // the tile. Drawing uses framebuffer pixels, hence the second conversion. The 16 by 16 box
        // gives 256 pixels, or 768 channel values in the sum.
        const platform::Vec2 at = platform::Camera::main()->WorldToScreenPoint(
            player->transform().position() + platform::Vec2{0.0f, 0.4f});
        const platform::Vec2 fb = platform::UiScreen::ScreenToFramebuffer(at);
        long sum = 0;
        for (int y = static_cast<int>(fb.y) - 8; y < static_cast<int>(fb.y) + 8; ++y) {
            for (int x = static_cast<int>(fb.x) - 8; x < static_cast<int>(fb.x) + 8; ++x) {
                const platform::Color32 c = framebuffer.At(x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum;
    }

    player::testing::RunEnv env{7};
    // Must stay above the two stages, which are constructed with it and have to be destroyed
    // before it.
    platform::Framebuffer framebuffer;
    platform::RenderStage render{framebuffer};
    platform::UiFrameStages ui{framebuffer};
    RunObjects run;
    player::Player* player = nullptr;
    player::PlayerHealth* health = nullptr;
};

// Everything but the amount is fixed, so hits in these tests differ in strength alone.
core::DamageInfo Hit(int amount) {
    return core::DamageInfo::Create(amount, false, false, "enemy", "melee");
}

TEST_F(DrawnRunTest, TheHudMidRunShowsHeartsCountersAndProgress) {
    Walk(4);
    core::GameManager::Session().AddCoin(12);
    core::GameManager::Session().AddGem(1);
    health->TakeDamage(Hit(1));
    env.Frames(70);
    Save("hud_mid_run.png");
    const auto* bar = platform::FindObjectOfType<ui::HealthBar>();
    ASSERT_NE(bar, nullptr);
    // One damage out of three hearts leaves hearts[0] and hearts[1], so the last active one has
    // index 1.
    EXPECT_EQ(bar->GetLastActiveHeart(), bar->hearts[1].Get());
    const auto text = [](const char* name) {
        return platform::GameObject::Find(name)->GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(text("Coins"), "12");
    EXPECT_EQ(text("Gems"), "1");
    EXPECT_EQ(text("Step"), "STEP 4");
    EXPECT_EQ(text("Score"), "SCORE 4");
}

// The counter moves in the frame of the landing, not one frame later.
TEST_F(DrawnRunTest, TheStepCounterShowsTheLandingsStepInItsFrame) {
    player::InputManager::Instance()->BindJump();
    env.FramesUntil([this] { return player->Locomotion()->isJumping(); });
    const platform::Text* step = platform::GameObject::Find("Step")->GetComponent<platform::Text>();
    // The text is compared after each frame, including the one in which isJumping turns false.
    // That last pass is the landing frame, where a counter running one frame late would differ.
    while (player->Locomotion()->isJumping()) {
        env.Frames(1);
        EXPECT_EQ(step->text(), "STEP " + std::to_string(core::GameManager::Session().step()));
    }
    // Rules out a pass in which both the text and the session stayed at 0.
    EXPECT_EQ(step->text(), "STEP 1");
}

TEST_F(DrawnRunTest, AHitFlashesTheCharacterWhite) {
    env.Frames(1);
    const long before = Brightness();
    health->TakeDamage(Hit(1));
    env.Frames(2);
    Save("hurt_flash.png");
    // Spread over 768 channel values, 1000 is about 1.3 each: enough to ignore small changes in
    // the picture, and far less than a white flash adds.
    EXPECT_GT(Brightness(), before + 1000);
    env.Frames(6);  // the off half of the first flash
    EXPECT_LT(Brightness(), before + 1000);
}

TEST_F(DrawnRunTest, AnEvasionShowsEvadeOverTheCharacter) {
    // A chance of 100 makes the evasion certain, so the test does not depend on the seed.
    player::StatManager::Instance()->InitializeStats({.evasionChance = 100.0f});
    health->TakeDamage(Hit(1));
    env.Frames(10);
    Save("evade.png");
    EXPECT_NE(platform::FindObjectOfType<ui::FloatingText>(), nullptr);
    // By 140 frames after the hit the text must have removed itself, not merely faded.
    env.Frames(130);
    EXPECT_EQ(platform::FindObjectOfType<ui::FloatingText>(), nullptr);
}

// A coin's "+1" belongs to the world: a paused run shows its panel over it, not under it.
TEST_F(DrawnRunTest, ThePausePanelCoversTheFloatingTexts) {
    run.runEnd.pause->PauseGame();
    env.Frames(40);  // the panel's fade, on real time
    platform::GameObject* content =
        platform::GameObject::Find("PausePanel")->transform().Find("Content");
    ASSERT_NE(content, nullptr);
    const platform::Rect box = content->GetComponent<platform::RectTransform>()->worldRect();
    const platform::Vec2 low = platform::UiScreen::ScreenToFramebuffer({box.x, box.y});
    const platform::Vec2 high =
        platform::UiScreen::ScreenToFramebuffer({box.x + box.width, box.y + box.height});
    const auto panelPixels = [&] {
        std::vector<platform::Color32> pixels;
        for (int y = static_cast<int>(std::min(low.y, high.y));
             y < static_cast<int>(std::max(low.y, high.y)); ++y) {
            for (int x = static_cast<int>(std::min(low.x, high.x));
                 x < static_cast<int>(std::max(low.x, high.x)); ++x) {
                if (framebuffer.InBounds(x, y)) {
                    pixels.push_back(framebuffer.At(x, y));
                }
            }
        }
        return pixels;
    };
    const std::vector<platform::Color32> bare = panelPixels();
    ASSERT_GT(bare.size(), 1000u);

    // In the middle of the panel, between its title and its buttons.
    const platform::Vec2 middle{box.x + box.width / 2, box.y + box.height * 0.62f};
    ui::FloatingTextManager::Instance()->ShowFloatingText(
        "+1", platform::Camera::main()->ScreenToWorldPoint(middle), true);
    env.Frames(2);
    Save("paused_with_floating_text.png");
    ASSERT_NE(platform::FindObjectOfType<ui::FloatingText>(), nullptr);
    EXPECT_TRUE(panelPixels() == bare) << "the text shows through the pause panel";
}

TEST_F(DrawnRunTest, TheDeathFallLeavesTheWispAndEndsInTheGameOverPanel) {
    Walk(2);
    // Takes all three hearts at once.
    health->TakeDamage(Hit(3));
    env.Frames(20);
    Save("death_fall.png");
    EXPECT_NE(platform::GameObject::Find("Wisp"), nullptr);
    EXPECT_FALSE(player::CharacterVisibility::IsVisible(player->gameObject()));
    env.FramesUntil([this] { return health->IsOutOfBounds(); }, 600);
    env.Frames(20);
    Save("game_over.png");
    const ui::UIGame* game = ui::UIGame::Instance();
    EXPECT_EQ(game->HUD->alpha(), 0.0f);
    // Checked apart from alpha, because a group that is transparent can still be set to catch
    // presses.
    EXPECT_FALSE(game->HUD->blocksRaycasts());
    EXPECT_EQ(game->GameOver->alpha(), 1.0f);
    EXPECT_EQ(core::GameManager::State(), core::GameState::GameOver);
}

TEST_F(DrawnRunTest, TheReviveSummonsTheCharacterOnAnEtherealTile) {
    Walk(2);
    health->TakeDamage(Hit(3));
    // The revive comes only after the fall has ended, the point at which the game over panel is
    // due.
    env.FramesUntil([this] { return health->IsOutOfBounds(); }, 600);
    health->Revive();
    env.Frames(12);
    Save("revive_summon.png");
    EXPECT_FALSE(player::CharacterVisibility::IsVisible(player->gameObject()));
    env.Frames(60);
    Save("revive.png");
    EXPECT_TRUE(player::CharacterVisibility::IsVisible(player->gameObject()));
    const ui::UIGame* game = ui::UIGame::Instance();
    EXPECT_EQ(game->GameOver->alpha(), 0.0f);
    // The limit is below 1 to leave room for the end of a fade.
    EXPECT_GT(game->HUD->alpha(), 0.9f);
}

// The scene before (the tutorial, or the last run) left its counters behind; the new run's HUD
// shows its own from the first frame.
TEST(RunHudTest, ANewRunShowsItsOwnCountersNotThoseOfTheSceneBefore) {
    // Uses no fixture, because the old counters have to be in the session before LoadRun, and the
    // fixture would already have loaded a run.
    player::testing::RunEnv env{7};
    core::GameManager::Session().SetStep(4);
    core::GameManager::Session().set_score(4);
    env.LoadRun({.autoplay = false});
    env.Frames(1);
    const auto text = [](const char* name) {
        return platform::GameObject::Find(name)->GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(core::GameManager::Session().step(), 0);
    EXPECT_EQ(text("Step"), "STEP 0");
    EXPECT_EQ(text("Score"), "SCORE 0");
}

}  // namespace
}  // namespace scenes
