// The bot against real hazards on a flat strip: it must clear what stands in its way without
// losing a heart.
#include <gtest/gtest.h>

#include "hazard_test_env.h"
#include "player/autoplay.h"
#include "world/ld.h"
#include "world/tile.h"

namespace hazards {
namespace {

using testing::HazardEnv;

TEST(AutoplayHazardsTest, TheBotWaitsOutAShotAndStrikesTheShooter) {
    HazardEnv hz(/*autoplay=*/true);
    // A shooter on a registered tile, as the world places one.
    platform::GameObject& tile = platform::GameObject::Create("Tile 5");
    tile.transform().SetPosition({5.0f, 0.0f});
    tile.AddComponent<world::Tile>(world::TileKind::Base, false).SetupEntity("enemy_ranged");
    world::LD::tiles.UpsertTile(5, tile);
    const platform::Handle<EnemyHealth> health(tile.GetComponentInChildren<EnemyHealth>());
    ASSERT_NE(health.Get(), nullptr);
    const int hearts = hz.hearts();
    hz.env.FramesUntil([&] { return health->isDead; }, 900);
    EXPECT_TRUE(health->isDead);
    EXPECT_GE(hz.blocks, 1) << "a shot was met with the guard";
    EXPECT_EQ(hz.hearts(), hearts);
    hz.env.Frames(120);
    EXPECT_GT(hz.player().transform().position().x, 6.0f) << "and then it moves on";
    world::LD::tiles.ClearTiles();
}

TEST(AutoplayHazardsTest, TheBotBreaksTrapsBeforeSteppingOnThem) {
    HazardEnv hz(/*autoplay=*/true);
    const platform::Handle<platform::GameObject> spikes(&hz.Spawn("trap_spikes", {3.0f, 0.0f}));
    const platform::Handle<platform::GameObject> bear(&hz.Spawn("trap_bear", {6.0f, 0.0f}));
    const int hearts = hz.hearts();
    hz.env.FramesUntil([&] { return hz.player().transform().position().x > 8.0f; }, 900);
    EXPECT_EQ(spikes.Get(), nullptr);
    EXPECT_EQ(bear.Get(), nullptr);
    EXPECT_EQ(hz.hearts(), hearts);
    EXPECT_TRUE(hz.sounds->Played().empty()) << "the bear trap never snapped";
}

}  // namespace
}  // namespace hazards
