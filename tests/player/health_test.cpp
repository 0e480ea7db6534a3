/*
 * Checks the life of the character: hits and the order in which they can be avoided, healing,
 * death, the fall out of the world, and revival. Damage enters through TakeDamage or
 * TakeFatalBlow; the outcome is read from the health component, the events, the sounds, the
 * floating texts and the history of ended runs. Death takes time, because its routine waits for a
 * running jump to land, so many tests step frames between cause and check. One derived fixture
 * repeats the set-up on world tiles to test revival over a lost tile.
 */
#include "player/player_health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_probe.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "player/character_visibility.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_hooks.h"
#include "player/player_locomotion.h"
#include "player/sprite_flasher.h"
#include "player/stat_manager.h"
#include "player/tile_lookup.h"
#include "run_test_env.h"
#include "world/ld.h"

namespace player {
namespace {

// Defaults describe an ordinary enemy hit that can be avoided, so a test names only what differs
// from that.
core::DamageInfo Hit(int amount, bool unavoidable = false, std::string source = "enemy",
                     std::string type = "melee") {
    return core::DamageInfo::Create(amount, false, unavoidable, std::move(source), std::move(type));
}

class HealthTest : public ::testing::Test {
protected:
    // The work sits in Build so that a derived fixture can load the run with other tiles.
    void SetUp() override { Build(); }
    void Build(scenes::RunTiles tiles = scenes::RunTiles::StandIn) {
        const scenes::RunObjects run = env.LoadRun({.tiles = tiles, .autoplay = false});
        // These tests stand idle for seconds; the troll would end them its own way.
        if (platform::GameObject* troll = run.troll.Get()) {
            platform::Destroy(*troll);
        }
        env.Frames(30);
        player = Player::Instance();
        health = player->Health();
        // Evasion is a matter of chance, so it is set to 0 here; otherwise a plain hit in a test
        // could be evaded.
        UseSheet({.evasionChance = 0.0f});
        core::Events::onHealth.Add(this, &changes, [this](const core::HealthInfo& info) {
            changes.push_back({info.oldHealth, info.newHealth});
        });
        core::Events::onBlock.Add(this, &blocks, [this] { ++blocks; });
        core::Events::onGameOver.Add(this, &gameOvers, [this] { ++gameOvers; });
        sounds = std::make_unique<audio::testing::SoundProbe>(
            std::vector<std::string>{"PlayerHurt", "PlayerDeath", "PlayerSummon", "PlayerBlock"});
        // The hook is shared by the whole program and captures this fixture, so TearDown must
        // clear it before the fixture goes away.
        PlayerHooks::showFloatingText = [this](std::string_view text, platform::Vec2 at, bool) {
            texts.emplace_back(text);
            textAt = at;
        };
        changes.clear();
    }
    void TearDown() override {
        core::Events::onHealth.Remove(this, &changes);
        core::Events::onBlock.Remove(this, &blocks);
        core::Events::onGameOver.Remove(this, &gameOvers);
        sounds.reset();
        PlayerHooks::showFloatingText = nullptr;
    }
    void UseSheet(CharacterSheet sheet) { StatManager::Instance()->InitializeStats(sheet); }
    // Raises the guard through the input manager, so it has no effect while input is locked. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Guard() {
        InputManager::Instance()->BindDefense();
        ASSERT_TRUE(player->IsGuarded());
    }
    int Count(std::string_view sound) const {
        const std::vector<std::string> played = sounds->Played();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    /// Kills the character and runs frames until the run is over.
    void DieAndFall() {
        // 99 is far more than the hearts used here, so one hit kills. On a character who is
        // already dead it adds nothing, and only the wait for the fall remains.
        health->TakeDamage(Hit(99));
        ASSERT_TRUE(health->IsDead());
        // The wait also ends when 600 frames are used up, so the next line must check that the
        // fall really happened.
        env.FramesUntil([this] { return health->IsOutOfBounds(); }, 600);
        ASSERT_TRUE(health->IsOutOfBounds());
    }

    testing::RunEnv env;
    Player* player = nullptr;
    PlayerHealth* health = nullptr;
    std::vector<std::pair<int, int>> changes;
    std::unique_ptr<audio::testing::SoundProbe> sounds;
    std::vector<std::string> texts;
    platform::Vec2 textAt;
    int blocks = 0;
    int gameOvers = 0;
};

// Building new stats refills the hearts to the new maximum and reports it as one change, from 3 to
// 5.
TEST_F(HealthTest, HeartsFillWhenTheStatsAreReady) {
    EXPECT_EQ(health->currentHealth(), 3);
    EXPECT_EQ(health->maxHealth(), 3);
    UseSheet({.maxHealth = 5.0f});
    EXPECT_EQ(health->currentHealth(), 5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 5}}));
}

// The stats may be built before health ever starts: it must hear of them anyway.
TEST(HealthSubscriptionTest, StatsBuiltBeforeHealthStartsStillFillTheHearts) {
    // No frame is run in this test, so health can only have heard of the stats through a
    // subscription made before its start.
    testing::RunEnv env;
    auto& managers = platform::GameObject::Create("Managers");
    auto& stats = managers.AddComponent<StatManager>();
    auto& object = platform::GameObject::Create("Character");
    auto& health = object.AddComponent<PlayerHealth>();
    stats.InitializeStats(CharacterSheet{.maxHealth = 4.0f});
    EXPECT_EQ(health.currentHealth(), 4);
}

// The reported change is limited to the hearts that were left: 3 to 0, not 3 to -2.
TEST_F(HealthTest, AHitOfFiveOnThreeHeartsReportsThreeToZeroOnce) {
    health->TakeDamage(Hit(5));
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_TRUE(health->IsDead());
}

// A negative amount must not act as healing, and neither amount may open the hurt window, which
// would avoid the next real hit.
TEST_F(HealthTest, HitsOfNothingChangeNothing) {
    for (const int amount : {0, -2}) {
        health->TakeDamage(Hit(amount));
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(health->IsHurt());
}

// The second hit comes in the same frame and falls into the window opened by the first, so two
// hits cost one heart and play one sound. 61 frames are just over a second, after which the window
// and the flash are over and a third hit counts again.
TEST_F(HealthTest, AHitHurtsFlashesAndOpensAWindowThatAvoidsTheNext) {
    health->TakeDamage(Hit(1));
    health->TakeDamage(Hit(1));
    EXPECT_EQ(health->currentHealth(), 2);
    EXPECT_TRUE(health->IsHurt());
    EXPECT_EQ(Count("PlayerHurt"), 1);
    const auto* renderer = player->GetComponent<platform::SpriteRenderer>();
    EXPECT_GT(renderer->GetFloat("_FlashAmount"), 0.0f);
    env.Frames(61);
    EXPECT_FALSE(health->IsHurt());
    EXPECT_EQ(renderer->GetFloat("_FlashAmount"), 0.0f);
    health->TakeDamage(Hit(1));
    EXPECT_EQ(health->currentHealth(), 1);
}

// The checks run in this order: unavoidable, shield, guard, hurt window, evasion. Each row
// switches on a check together with later ones and shows by its traces which one answered: a block
// raises the block event, an evasion shows a text, and the shield and the hurt window leave
// neither.
TEST_F(HealthTest, AvoidanceRunsInItsOrder) {
    const struct {
        const char* name;
        bool guarded;
        bool hurt;
        bool shield;
        float evasion;
        bool unavoidable;
        int healthAfter;
        int blocksAfter;
        bool evaded;
    } cases[] = {
        {"unavoidable beats every check", true, true, true, 100.0f, true, 2, 0, false},
        {"the shield comes before the guard", true, false, true, 0.0f, false, 3, 0, false},
        {"the guard blocks", true, false, false, 100.0f, false, 3, 1, false},
        {"the guard blocks inside the hurt window", true, true, false, 0.0f, false, 3, 1, false},
        {"the hurt window avoids silently", false, true, false, 100.0f, false, 3, 0, false},
        {"evasion last", false, false, false, 100.0f, false, 3, 0, true},
        {"nothing avoids", false, false, false, 0.0f, false, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to three hearts, no window, no guard, no shield.
        env.Frames(61);
        player->Combat()->CancelDefense();
        // A shield left over from an earlier row would swallow the preparing hit below, and the
        // hurt window would never open.
        health->DamageAvoidanceDelegate = nullptr;
        UseSheet({.evasionChance = 0.0f});
        // This hit exists only to open the hurt window. It has to come before the shield, the
        // guard and the evasion chance of the row are set, since any of them could avoid it.
        if (c.hurt) {
            health->TakeDamage(Hit(1));
        }
        // New stats refill the hearts; the hurt window stays open.
        UseSheet({.evasionChance = c.evasion});
        if (c.shield) {
            health->DamageAvoidanceDelegate = [] { return true; };
        }
        if (c.guarded) {
            Guard();
        }
        // Forgets what the preparation caused, so the counts belong to the one hit under test.
        blocks = 0;
        texts.clear();
        health->TakeDamage(Hit(1, c.unavoidable));
        EXPECT_EQ(health->currentHealth(), c.healthAfter);
        EXPECT_EQ(blocks, c.blocksAfter);
        EXPECT_EQ(!texts.empty(), c.evaded);
    }
}

TEST_F(HealthTest, AnEvasionShowsEvadeAboveTheCharacter) {
    UseSheet({.evasionChance = 100.0f});
    health->TakeDamage(Hit(1));
    ASSERT_EQ(texts, (std::vector<std::string>{"Evade"}));
    EXPECT_NEAR(textAt.y, player->transform().position().y + 0.75f, 1e-5f);
    EXPECT_EQ(health->currentHealth(), 3);
}

// A fatal blow ignores the guard and raises no block event. DieAndFall then sends an enemy hit to
// the dead character, and the history must still name the troll: the first cause of death stays.
TEST_F(HealthTest, TheTrollKillsAGuardedPlayerWithoutABlock) {
    Guard();
    health->TakeFatalBlow("troll");
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(blocks, 0);
    DieAndFall();
    ASSERT_FALSE(core::GameManager::History().entries().empty());
    EXPECT_EQ(core::GameManager::History().entries().back().cause, core::DeathCause::Troll);
}

// Healing 2 at two hearts stops at 3, and the heal at full health sends no event, so only the
// change from 2 to 3 is listed.
TEST_F(HealthTest, HealingStopsAtTheMaximumAndIsSilentAtFullHealth) {
    health->TakeDamage(Hit(1));
    changes.clear();
    health->Heal(2);
    EXPECT_EQ(health->currentHealth(), 3);
    health->Heal(1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 3}}));
}

// Input locks at once, but the wisp waits for the landing. The jump leads from x 0 to the tile at
// x 1, and both the wisp and the stored last position must be there, not at the point in the air
// where the hit came.
TEST_F(HealthTest, ADeathMidJumpLeavesTheWispWhereTheJumpLands) {
    InputManager::Instance()->BindJump();
    env.Frames(6);
    ASSERT_TRUE(player->Locomotion()->isJumping());
    health->TakeDamage(Hit(3));
    EXPECT_TRUE(InputManager::InputLocked());
    EXPECT_EQ(platform::GameObject::Find("Wisp"), nullptr);
    env.FramesUntil([this] { return !player->Locomotion()->isJumping(); });
    // One more frame lets the waiting death routine notice that the jump is over.
    env.Frames(1);
    const platform::GameObject* wisp = platform::GameObject::Find("Wisp");
    ASSERT_NE(wisp, nullptr);
    EXPECT_NEAR(wisp->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(health->lastPosition().x, 1.0f, 1e-3f);
    EXPECT_FALSE(CharacterVisibility::IsVisible(player->gameObject()));
    EXPECT_EQ(Count("PlayerDeath"), 1);
}

TEST_F(HealthTest, OneDeathIsOneGameOver) {
    DieAndFall();
    // Two further seconds out of bounds must not end the run again or add a second entry to the
    // history.
    env.Frames(120);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(core::GameManager::State(), core::GameState::GameOver);
    EXPECT_EQ(Count("PlayerDeath"), 1);
    EXPECT_TRUE(player->Rb()->isKinematic());
    ASSERT_EQ(core::GameManager::History().entries().size(), 1u);
    const core::EndedRun& run = core::GameManager::History().entries().back();
    EXPECT_EQ(run.cause, core::DeathCause::Enemy);
    EXPECT_EQ(run.continues, 0);
}

// Falling off the world skips the death routine: the character is dead and the game over is raised
// within one frame, with no wisp and no input lock. The history names the fall as the cause.
TEST_F(HealthTest, ALivingCharacterThatFallsOffTheWorldDiesThereWithoutAWisp) {
    player->transform().SetPosition({0.0f, PlayerHealth::FloorLimit() - 0.5f});
    env.Frames(1);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(InputManager::InputLocked());
    EXPECT_EQ(platform::GameObject::Find("Wisp"), nullptr);
    EXPECT_EQ(core::GameManager::History().entries().back().cause, core::DeathCause::Fall);
}

// Revive arrives while the death routine is still waiting for the jump to land. The routine must
// give up; otherwise it would go on with the death of a living character and leave a wisp.
TEST_F(HealthTest, AReviveAfterADeathRoutineStillWaitingDoesNotDieAgain) {
    InputManager::Instance()->BindJump();
    env.Frames(6);
    health->TakeDamage(Hit(3));
    health->Revive();
    EXPECT_FALSE(health->IsDead());
    env.Frames(240);
    EXPECT_FALSE(health->IsDead());
    EXPECT_FALSE(health->IsDropped());
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(platform::GameObject::Find("Wisp"), nullptr);
}

// A revive opens a window that avoids hits, like the one after being hurt. The guard is checked
// before that window, so a block is still counted inside it.
TEST_F(HealthTest, AfterAReviveHitsAreAvoidedButTheGuardStillBlocks) {
    DieAndFall();
    health->Revive();
    env.Frames(10);
    health->TakeDamage(Hit(1));
    EXPECT_EQ(health->currentHealth(), 3);
    Guard();
    health->TakeDamage(Hit(1));
    EXPECT_EQ(blocks, 1);
    // By now 70 frames have passed since the revive and the window is closed. The guard has to be
    // lowered too, or it would block the last hit.
    env.Frames(60);
    player->Combat()->CancelDefense();
    health->TakeDamage(Hit(1));
    EXPECT_EQ(health->currentHealth(), 2);
}

// Without a tile at the step, the revive stands where the character last stood, not where its
// body left the world far below.
TEST_F(HealthTest, AReviveWithoutATileUsesTheLastStandingPlace) {
    // Taken before the body is moved below the floor limit; this is the place the revive must find
    // again.
    const platform::Vec2 stood = player->transform().position();
    TileLookup::SetSource(nullptr);
    player->transform().SetPosition({stood.x, PlayerHealth::FloorLimit() - 1.0f});
    env.Frames(1);
    ASSERT_TRUE(health->IsOutOfBounds());
    health->Revive();
    EXPECT_NEAR(player->transform().position().x, stood.x, 1e-4f);
    // The character is set 0.15 above the place it stood on.
    EXPECT_NEAR(player->transform().position().y, stood.y + 0.15f, 1e-4f);
}

// The count is the number of whole flashes that fit into the total: 1.0 / 0.166 is about 6.02,
// which gives 6, and 0.1 / 0.166 gives 0. A flash length of zero or less gives no flashes instead
// of a division by zero.
TEST(SpriteFlasherTest, CountsOfFlashesAndTheirLengths) {
    platform::ScopedRuntime runtime;
    auto& object = platform::GameObject::Create("Flashing");
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.SetMaterial(platform::Material::Flashing());
    object.AddComponent<platform::SpriteRenderer>();  // no flash property: left out
    const struct {
        float flash;
        float total;
        int count;
    } cases[] = {
        {0.166f, 1.0f, 6}, {0.166f, 0.1f, 0}, {0.0f, 1.0f, 0}, {-0.2f, 1.0f, 0}, {0.166f, 0.0f, 0}};
    for (const auto& c : cases) {
        const SpriteFlasher flasher(object, c.flash, 0.65f);
        EXPECT_EQ(flasher.rendererCount(), 1u);
        EXPECT_EQ(flasher.FlashCount(c.total), c.count) << c.flash << " " << c.total;
    }
}

// Runs on the tiles of the world, whose records in the tile list outlive the objects that show
// them.
class WorldHealthTest : public HealthTest {
protected:
    void SetUp() override { Build(scenes::RunTiles::World); }
};

TEST_F(WorldHealthTest, AReviveOverADestroyedTileStandsOnAnEtherealTile) {
    // Walk two tiles, then lose the tile under the character (a trap that fell away).
    for (int jumps = 0; jumps < 2; ++jumps) {
        InputManager::Instance()->BindJump();
        // Waits for the start of the jump first; the second wait alone would end at once if the
        // jump had not begun yet.
        env.FramesUntil([this] { return player->Locomotion()->isJumping(); });
        env.FramesUntil([this] { return !player->Locomotion()->isJumping(); });
    }
    env.Frames(5);
    const std::int32_t step = core::GameManager::Session().step();
    ASSERT_EQ(step, 2);
    const world::TileData* tile = world::LD::tiles.GetTile(step);
    ASSERT_NE(tile, nullptr);
    // Copied before the object is destroyed, to compare with the place of the revive later.
    const platform::Vec2 recorded = tile->GetPosition();
    platform::Destroy(*tile->tileObject.Get());
    DieAndFall();
    // The record is still in the list while its object is gone, which is the state the revive has
    // to handle.
    ASSERT_EQ(world::LD::tiles.GetTile(step)->tileObject.Get(), nullptr);

    platform::LogCapture log;
    health->Revive();
    EXPECT_NEAR(player->transform().position().x, recorded.x, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, recorded.y + 0.15f, 1e-4f);
    // The lost tile is replaced in the same record, now of the ethereal kind, so the step keeps
    // its place in the list.
    EXPECT_EQ(world::LD::tiles.GetTile(step)->kind, world::TileKind::Ethereal);
    EXPECT_EQ(health->currentHealth(), 3);
    EXPECT_EQ(core::GameManager::State(), core::GameState::Play);
    EXPECT_FALSE(InputManager::InputLocked());
    EXPECT_FALSE(log.Contains("SummoningLight component not found"));
    env.Frames(60);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_TRUE(CharacterVisibility::IsVisible(player->gameObject()));
    // Jumping on from the new tile shows that the revived run can continue and that the step count
    // goes on from where it was.
    InputManager::Instance()->BindJump();
    env.FramesUntil([this] { return !player->Locomotion()->isJumping(); });
    EXPECT_EQ(core::GameManager::Session().step(), step + 1);
}

}  // namespace
}  // namespace player
