/*
 * Checks the safe zone from three sides: a full bot run through one zone, a zone built by hand
 * with its chest and idle effect, and the scenery around it. In the hand-built zone, a touch on
 * the chest, the loop condition and the end of the cutscene can all lead to the reward panel, and
 * one visit may show it once. Entering moves the state to Safezone and locks input, leaving
 * returns it to Play, and each entry has to reset the chest and its loop count. Scenery follows
 * the static world::LD values, which are therefore set before an update and reset after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/cameras.h"
#include "platform/input.h"
#include "platform/persistence.h"
#include "platform/physics.h"
#include "platform/state_report.h"
#include "player/input_manager.h"
#include "player/run_test_env.h"
#include "scenes/run_assembly.h"
#include "world/landscape_manager.h"
#include "world/ld.h"
#include "world/parallax_layer.h"
#include "world/safezone_chest_control.h"
#include "world/safezone_chest_timeline_condition.h"
#include "world/safezone_control.h"
#include "world/safezone_effect_handler.h"
#include "world/tier_dependent_layer.h"

namespace scenes {
namespace {

using core::GameState;

// The bot plays the first biome into its safe zone, picks, and leaves.
TEST(SafezoneRunTest, TheBotGetsThroughASafeZoneWithoutScoringInIt) {
    player::testing::RunEnv env(7);
    const RunObjects run = env.LoadRun({.autoplay = true});
    ASSERT_TRUE(run.safezone);
    // FramesUntil returns the frames it ran, so a result below the limit means the state was
    // reached and not that the wait ran out.
    const int toZone =
        env.FramesUntil([] { return core::GameManager::State() == GameState::Safezone; }, 6000);
    ASSERT_LT(toZone, 6000);
    // Kept as a copy, because its start and end are still needed after the run has moved on to the
    // next biome.
    const world::SafezoneVisit visit = run.safezone->visit();
    EXPECT_EQ(visit.biome->Id(), "jungle");
    EXPECT_EQ(core::GameManager::Session().step(), visit.start);
    const int scoreInZone = core::GameManager::Session().score();
    EXPECT_TRUE(player::InputManager::InputLocked());

    const int toPlay =
        env.FramesUntil([] { return core::GameManager::State() == GameState::Play; }, 2000);
    ASSERT_LT(toPlay, 2000);
    EXPECT_EQ(core::GameManager::Session().score(), scoreInZone) << "no score inside the zone";
    // Steps keep counting inside the zone while the score stands still, so from here on the two
    // differ.
    EXPECT_GT(core::GameManager::Session().step(), visit.end);
    EXPECT_EQ(world::LD::biome->Id(), "dune");
    const auto state = platform::StateReport::Build();
    ASSERT_EQ(state["blessings"].size(), 1u);
    // One blessing with a count of 1: the bot picked exactly once.
    EXPECT_EQ(state["blessings"].begin().value(), 1);

    const auto saved = nlohmann::json::parse(
        platform::ReadTextFile(platform::DataFolder::FilePath("game.dat")).text);
    for (const auto& entry : saved["shardProgressions"]) {
        // Expects 1 for the jungle and 0 for each other biome in the record.
        EXPECT_EQ(entry["collectedShards"], entry["biomeId"] == "jungle" ? 1 : 0)
            << entry["biomeId"];
    }
    env.Frames(120);
    EXPECT_GT(core::GameManager::Session().score(), scoreInZone) << "scoring again in Play";
}

// A safe zone on its own, entered and left by hand.
class SafezoneControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::BuildScope scope;
        platform::GameObject& zoneObject = platform::GameObject::Create("Safezone");
        zone = &zoneObject.AddComponent<world::SafezoneControl>();
        // Only counts the requests. No panel is built in this fixture.
        zone->showRewardPanel = [this](float) { ++panels; };
        zone->setInputLock = [this](bool locked) { locked_ = locked; };
        platform::GameObject& chestObject =
            platform::GameObject::Create("Chest", &zoneObject.transform());
        // With the chest at the origin, this box spans -0.5 to 0.5 across and 0 to 1 upwards, so
        // the point (0, 0.5) used for the touch is its middle.
        chestObject.AddComponent<platform::BoxCollider2D>(platform::BoxColliderDef{
            .size = {1.0f, 1.0f}, .offset = {0.0f, 0.5f}, .isTrigger = true});
        chest = &chestObject.AddComponent<world::SafezoneChestControl>();
        condition = &chestObject.AddComponent<world::SafezoneChestTimelineCondition>();
        condition->requiredLoopCount = 2;
        condition->safezoneChestControl = platform::Handle<world::SafezoneChestControl>(chest);
        chest->safezone = platform::Handle<world::SafezoneControl>(zone);
        // Reports the condition as met at once, in place of an opening animation, so the visit can
        // go on within the same call.
        chest->onChestInteraction = [this] {
            ++openings;
            chest->SetChestTimelineConditionMet(true);
        };
        zone->chest = platform::Handle<world::SafezoneChestControl>(chest);
        zone->chestCondition = platform::Handle<world::SafezoneChestTimelineCondition>(condition);
        effect = &zoneObject.AddComponent<world::SafezoneEffectHandler>();
        effect->isIdle = [this] { return idle; };
        effect->play = [this] { ++plays; };
        effect->stop = [this] { ++stops; };
        platform::GameObject& camera = platform::GameObject::Create("Main Camera");
        // Camera::main() finds the camera by this tag, and the touch position is worked out
        // through it.
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
    }
    void Enter() {
        // Starts from Play, so that entering is a real change of state on each visit.
        core::GameManager::SetGameState(GameState::Play);
        zone->EnterZone();
    }

    player::testing::RunEnv env;
    world::SafezoneControl* zone = nullptr;
    world::SafezoneChestControl* chest = nullptr;
    world::SafezoneChestTimelineCondition* condition = nullptr;
    world::SafezoneEffectHandler* effect = nullptr;
    int panels = 0;
    int openings = 0;
    int plays = 0;
    int stops = 0;
    bool idle = false;
    bool locked_ = false;
};

TEST_F(SafezoneControlTest, OneVisitShowsOnePanelHoweverManyAsk) {
    Enter();
    EXPECT_EQ(core::GameManager::State(), GameState::Safezone);
    EXPECT_TRUE(locked_);
    chest->SetIsInteractable(true);
    // A finger held on the chest for several frames.
    const platform::Vec2 onChest = platform::Camera::main()->WorldToFramebufferPoint({0.0f, 0.5f});
    // The pointer stays down for 20 frames, yet the chest may open only once. The calls after it
    // are further ways of asking for the same panel.
    platform::Input::SetPointer(onChest, true);
    env.Frames(20);
    platform::Input::SetPointer(onChest, false);
    condition->IsConditionMet(world::TimeMachineCondition::ConditionalNotMet);
    condition->IsConditionMet(world::TimeMachineCondition::ConditionalNotMet);
    zone->EndCutScene();  // the cutscene's own end
    // Gives a delayed second panel time to appear before the count is read.
    env.Frames(30);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(panels, 1);

    zone->ExitZone();
    EXPECT_EQ(core::GameManager::State(), GameState::Play);
    Enter();
    // Entering again must close the chest, or the second visit could never show its panel.
    EXPECT_FALSE(chest->opened());
    // This visit has no touch at all: the end of the chest's cutscene is enough to bring up the
    // panel.
    chest->EndCutScene();
    env.Frames(30);
    EXPECT_EQ(panels, 2) << "the next visit shows its own panel";
}

TEST_F(SafezoneControlTest, TheChestsLoopCountStartsAgainEachVisit) {
    Enter();
    // With requiredLoopCount at 2, the first question answers true, meaning loop again. The second
    // reaches the limit, answers false and opens the chest, which takes openings from 0 to 1.
    EXPECT_TRUE(condition->IsConditionMet(world::TimeMachineCondition::ConditionalNotMet));
    EXPECT_FALSE(condition->IsConditionMet(world::TimeMachineCondition::ConditionalNotMet))
        << "the second question opens the chest by itself";
    EXPECT_EQ(openings, 1);
    zone->ExitZone();

    Enter();
    EXPECT_EQ(condition->loopCount(), 0);
    EXPECT_TRUE(condition->IsConditionMet(world::TimeMachineCondition::ConditionalNotMet))
        << "a new visit loops again before the chest opens";
    // Still 1 from the first visit. A count carried over would have opened the chest on this first
    // question.
    EXPECT_EQ(openings, 1);
}

TEST_F(SafezoneControlTest, TheIdleEffectStopsWhenTheStateLeavesTheZone) {
    Enter();
    idle = true;
    env.Frames(2);
    EXPECT_TRUE(effect->isRunning());
    EXPECT_EQ(plays, 1);
    // No frame runs before the checks, so the effect has to stop in response to the change of
    // state itself and not at its next update.
    core::GameManager::SetGameState(GameState::Pause);
    EXPECT_FALSE(effect->isRunning());
    EXPECT_EQ(stops, 1);
    core::GameManager::SetGameState(GameState::Safezone);
    // Idle ends before the next frame, so coming back to the zone is not enough to start the
    // effect again.
    idle = false;
    env.Frames(1);
    EXPECT_FALSE(effect->isRunning());
}

// Scenery for two biomes, one with a layer shown from the second tier.
class LandscapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::BuildScope scope;
        platform::GameObject& camera = platform::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        lens = &camera.AddComponent<platform::Camera>();
        platform::GameObject& world = platform::GameObject::Create("World");
        manager = &world.AddComponent<world::LandscapeManager>();
        jungle = &platform::GameObject::Create("jungle");
        tinted = &jungle->AddComponent<platform::SpriteRenderer>();
        // The tag marks this object's sprite as one to be tinted with the tier's background
        // colour.
        jungle->SetTag("TierOverride");
        platform::GameObject& extra =
            platform::GameObject::Create("Glimmers", &jungle->transform());
        layer = &extra.AddComponent<world::TierDependentLayer>();
        layerArt = &extra.AddComponent<platform::SpriteRenderer>();
        // Starts hidden, so finding it active later proves that the manager switched it on.
        extra.SetActive(false);
        dune = &platform::GameObject::Create("dune");
        manager->landscapeObjs = {jungle->handle(), dune->handle()};
    }
    // The asset name selects the scenery object of the same name. Every tier gets the same three
    // colours, so the tests show which colour reaches which part, not which tier it came from.
    void Show(const char* asset, world::TierLevel tier) {
        auto biome = std::make_shared<world::Biome>();
        biome->assetName = asset;
        for (auto& config : biome->tiers) {
            config.backgroundOverrideColor = {0.2f, 0.6f, 0.3f, 1.0f};
            config.tierDependentLayerColor = {0.6f, 0.9f, 0.4f, 1.0f};
            config.camOverrideColor = {0.3f, 0.6f, 0.9f, 1.0f};
        }
        world::LD::biome = biome;
        world::LD::currentTier = tier;
        manager->UpdateLandscape();
    }
    void TearDown() override { world::LD::ResetAll(); }

    player::testing::RunEnv env;
    platform::Camera* lens = nullptr;
    world::LandscapeManager* manager = nullptr;
    platform::GameObject* jungle = nullptr;
    platform::GameObject* dune = nullptr;
    platform::SpriteRenderer* tinted = nullptr;
    world::TierDependentLayer* layer = nullptr;
    platform::SpriteRenderer* layerArt = nullptr;
};

TEST_F(LandscapeTest, TheBiomesSceneryIsShownAndTintedForItsTier) {
    Show("jungle", world::TierLevel::Tier1);
    EXPECT_TRUE(jungle->activeSelf());
    EXPECT_FALSE(dune->activeSelf());
    EXPECT_EQ(tinted->color(), (platform::Color{0.2f, 0.6f, 0.3f, 1.0f}));
    EXPECT_EQ(lens->backgroundColor(), (platform::Color{0.3f, 0.6f, 0.9f, 1.0f}));
    // The tier index counts from 0, so Tier1 is below the layer's threshold and Tier3, used next,
    // is above it.
    EXPECT_FALSE(layer->gameObject().activeSelf()) << "a Tier2 layer stays hidden at tier index 0";

    Show("jungle", world::TierLevel::Tier3);
    EXPECT_TRUE(layer->gameObject().activeSelf());
    EXPECT_EQ(layerArt->color(), (platform::Color{0.6f, 0.9f, 0.4f, 1.0f}));

    Show("dune", world::TierLevel::Tier1);
    EXPECT_FALSE(jungle->activeSelf());
    EXPECT_TRUE(dune->activeSelf());
}

TEST_F(LandscapeTest, ABiomeWithoutSceneryShowsNone) {
    auto biome = std::make_shared<world::Biome>();
    // Matches neither scenery object, so the update has to hide both and report false.
    biome->assetName = "moon";
    world::LD::biome = biome;
    EXPECT_FALSE(manager->UpdateBackgrounds());
    EXPECT_FALSE(jungle->activeSelf());
    EXPECT_FALSE(dune->activeSelf());
}

TEST(ParallaxTest, ALayerFollowsAtItsFactorAndHopsOneLengthAtATime) {
    platform::ScopedRuntime runtime;
    platform::GameObject& camera = platform::GameObject::Create("Camera");
    platform::GameObject& strip = platform::GameObject::Create("Far");
    strip.transform().SetPosition({1.0f, 2.0f});
    auto& layer = strip.AddComponent<world::ParallaxLayer>();
    layer.parallaxFactor = 0.75f;
    layer.length = 12.0f;
    layer.cameraObject = camera.handle();
    // Start has to run before Follow, because it stores the strip's position as the base for every
    // later one.
    platform::FrameLoop::Frame(1.0f / 60.0f);  // Start: startPos = 1
    layer.Follow(4.0f);
    // The base of 1 plus 4 times 0.75 gives 4. The height stays at 2, since only x follows the
    // camera.
    EXPECT_FLOAT_EQ(strip.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(strip.transform().position().y, 2.0f);
    // The camera runs far ahead: the strip hops on so it is never left behind.
    for (float x = 4.0f; x <= 400.0f; x += 0.5f) {
        layer.Follow(x);
        EXPECT_LE(std::abs(strip.transform().position().x - x), 12.0f + 1.0f) << x;
    }
}

}  // namespace
}  // namespace scenes
