/*
 * Loads whole runs and checks them from outside, through the state report, the game state and the
 * objects of the scene. Some runs are played by the bot, with a dummy enemy in its way where its
 * choice to strike or to jump matters; others stand still to check the start, the button order and
 * the sprites. Each run gets its own RunEnv, and settings that loading depends on are made before
 * LoadRun.
 */
#include "scenes/run_assembly.h"

#include <gtest/gtest.h>

#include "core/constants.h"
#include "core/damageable.h"
#include "core/game_settings.h"
#include "platform/framebuffer.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"
#include "platform/state_report.h"
#include "platform/ui.h"
#include "player/autoplay.h"
#include "player/player.h"
#include "player/player_locomotion.h"
#include "player/run_test_env.h"

namespace scenes {
namespace {

// Returns a plain JSON value, which stays valid after the local environment and its run are gone.
nlohmann::ordered_json AutoplayMinute() {
    player::testing::RunEnv env(7);
    env.LoadRun({.autoplay = true});
    // Fifty seconds: the first safe zone, where steps score nothing, comes a little later.
    env.Frames(3000);
    auto state = platform::StateReport::Build();
    // The save record carries launch stamps from the wall clock.
    state.erase("save");
    return state;
}

TEST(RunTest, AMinuteOfAutoplayAdvancesAndScoresEveryStep) {
    const auto state = AutoplayMinute();
    EXPECT_EQ(state["state"], "Play");
    // Forty steps in fifty seconds is a floor of 0.8 a second, loose enough to allow for the bot's
    // waits.
    EXPECT_GE(state["step"].get<int>(), 40);
    EXPECT_EQ(state["score"], state["step"]);
    EXPECT_EQ(state["health"], 3);
    // The character is on, or on its way from, the tile of its step.
    const float x = state["player"]["x"].get<float>();
    // Tiles are one unit apart, so at step 42 x must lie from 41.999 up to, but not including, 43.
    // The small margin absorbs rounding.
    EXPECT_GE(x, state["step"].get<float>() - 1e-3f);
    EXPECT_LT(x, state["step"].get<float>() + 1.0f);
    ASSERT_TRUE(state["tiles"].is_array());
    EXPECT_FALSE(state["tiles"].empty());
}

TEST(RunTest, TheSameSeedPlaysTheSameRun) {
    // The JSON keeps insertion order, so comparing the text covers order as well as values. Both
    // runs share one process, so anything the first leaves behind would also show up as a
    // difference.
    EXPECT_EQ(AutoplayMinute().dump(), AutoplayMinute().dump());
}

// Stands on a tile until struck once.
class Dummy final : public platform::Component, public core::IDamageable {
public:
    // Removes its own object on the first strike, which clears the way. A count above 1 would mean
    // it was struck again before it was gone.
    void TakeDamage(const core::DamageInfo&) override {
        ++hits;
        platform::Destroy(gameObject());
    }
    // Static, because the component is destroyed by the strike and the count has to be read after
    // that.
    static inline int hits = 0;
};

// A dummy enemy on the tile ahead of the run's start, its hits counted from none.
void PlaceDummyOnTheNextTile() {
    auto& enemy = platform::GameObject::Create("Enemy");
    enemy.SetLayer(world::GameLayers::Enemies);
    enemy.transform().SetPosition({3.0f, 0.4f});
    enemy.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {0.5f, 0.8f}, .isTrigger = true});
    enemy.AddComponent<Dummy>();
    // The count outlives each dummy, so without this the next test would start from the last one's
    // hits.
    Dummy::hits = 0;
}

TEST(RunTest, TheBotStrikesWhatStandsOnTheNextTileThenMovesOn) {
    player::testing::RunEnv env;
    env.LoadRun({.tiles = RunTiles::StandIn, .autoplay = true});
    PlaceDummyOnTheNextTile();
    env.Frames(300);
    EXPECT_EQ(Dummy::hits, 1);
    EXPECT_GE(core::GameManager::Session().step(), 5);
}

TEST(RunTest, TheCarelessBotJumpsPastWhatStandsInItsWay) {
    player::testing::RunEnv env;
    // The switch is set before LoadRun, which creates the bot from it, and cleared right after so
    // that later tests get no bot. The bot already made keeps playing as careless.
    player::SetAutoplay(true, true);
    env.LoadRun({.tiles = RunTiles::StandIn});
    player::SetAutoplay(false);
    PlaceDummyOnTheNextTile();
    env.Frames(300);
    const auto* bot = platform::FindObjectOfType<player::Autoplay>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->careless);
    EXPECT_EQ(bot->attacks(), 0);
    EXPECT_EQ(Dummy::hits, 0);
    EXPECT_FALSE(player::Player::Instance()->IsGuarded());
    EXPECT_GE(core::GameManager::Session().step(), 5);
}

TEST(RunTest, TheRunStartsInPlayOnTheFirstTile) {
    player::testing::RunEnv env;
    const RunObjects run = env.LoadRun({.autoplay = false});
    EXPECT_EQ(core::GameManager::State(), core::GameState::Intro);
    env.Frames(30);
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_TRUE(player::Player::Instance()->IsGrounded());
    EXPECT_NEAR(run.player->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(run.player->transform().position().y, 0.0f, 0.02f);
    // The camera keeps the character in view.
    const platform::Vec2 camera = run.camera->transform().position();
    EXPECT_LT(std::abs(camera.x - run.player->transform().position().x), 3.0f);
}

TEST(RunTest, TheLayoutSettingReversesTheButtons) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        player::testing::RunEnv env;
        // Written into a fresh environment before the run loads, so that the buttons are laid out
        // from it. Only the order changes: Jump comes first normally and Guard first when
        // reversed.
        core::GameSettings::SetInt(core::Constants::ButtonLayoutDirection, reversed ? 1 : 0);
        const RunObjects run = env.LoadRun({.autoplay = false});
        env.Frames(1);
        const auto children = run.buttons->transform().children();
        ASSERT_EQ(children.size(), 3u);
        EXPECT_EQ(children.front()->gameObject().name(), reversed ? "Guard" : "Jump");
        EXPECT_EQ(children.back()->gameObject().name(), reversed ? "Jump" : "Guard");
    }
}

TEST(RunTest, TheCharacterSpritesLoadCleanly) {
    platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    // LoadAll reports on every sheet, but only errors that name one of these three characters fail
    // this test.
    for (const auto& error : platform::Sprites::LoadAll()) {
        const std::string text = error.ToString();
        for (const char* mine : {"squirrel", "panther", "goat"}) {
            EXPECT_EQ(text.find(mine), std::string::npos) << text;
        }
    }
    for (const char* sheet : {"squirrel", "panther", "goat"}) {
        EXPECT_EQ(platform::Sprites::LoadFrames(sheet).size(), 6u) << sheet;
    }
}

// Draws a run in progress the way the app does (world, then interface) and keeps the picture
// in the build folder, for people to look at.
TEST(RunTest, ARunInProgressRendersCharacterTilesButtonsAndCounters) {
    player::testing::RunEnv env(7);
    // The stages are constructed with this framebuffer, so it is declared before them and outlives
    // them.
    platform::Framebuffer framebuffer;
    platform::RenderStage render(framebuffer);
    platform::FrameLoop::AddStage(platform::FrameSlot::Render, render);
    platform::UiFrameStages ui(framebuffer);
    env.LoadRun({.autoplay = true});
    env.Frames(150);
    const auto path = std::string(TILERUN_BINARY_DIR) + "/player_run.png";
    ASSERT_TRUE(platform::WritePng(framebuffer, path));
    // More than eight sprites means that tiles were drawn and not just the character.
    EXPECT_GT(render.lastStats().sprites, 8);
}

}  // namespace
}  // namespace scenes
