/*
 * Flies shots through stepped physics frames and checks where they go, what they hit and when they
 * vanish. Most tests build a shot by hand and put a counting dummy or a wall in its way, high
 * above the player, then watch the shot through a handle that reads null once it is destroyed. The
 * last test takes the whole path instead, from a ranged enemy on the strip to the player's hearts
 * and guard.
 */
#include "hazards/projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "hazard_test_env.h"

#include "hazards/hazard_animations.h"
#include "hazards/projectile_spawner.h"
#include "platform/sprites.h"
#include "world/game_layers.h"

namespace hazards {
namespace {

using testing::HazardEnv;
using testing::MeleeRecord;
using world::GameLayers;

// Counts the hits a dummy target takes.
class Target final : public platform::Component, public core::IDamageable {
public:
    void TakeDamage(const core::DamageInfo& info) override {
        ++hits;
        // Checked on each hit, so a test that only counts hits also covers the kind of damage a
        // shot deals.
        EXPECT_EQ(info.Type(), "ranged");
        EXPECT_FALSE(info.IsCritical());
        EXPECT_FALSE(info.IsUnavoidable());
    }
    int hits = 0;
};

class ProjectileTest : public ::testing::Test {
protected:
    // The defaults make a shot that flies right and hits a default target; a test names only the
    // fields that matter to it. The mask and PlaceTarget's layer are both Enemies and have to stay
    // in step.
    struct ShotDef {
        ProjectileDirection direction = ProjectileDirection::Right;
        ProjectileType type = ProjectileType::Regular;
        float speed = 2.0f;
        float maxTravelDistance = 10.0f;
        platform::LayerMask mask = platform::LayerMask::Bit(GameLayers::Enemies);
        bool animated = false;
    };

    // A shot high above the strip, out of the player's way.
    Projectile& Shoot(const ShotDef& def, platform::Vec2 at = {4.0f, 6.0f}) {
        // Stays open until the return, so the shot's fields are filled in within the same scope as
        // its components.
        platform::BuildScope scope;
        platform::GameObject& object = platform::GameObject::Create("Shot");
        object.SetLayer(GameLayers::Projectiles);
        object.transform().SetPosition(at);
        object.AddComponent<platform::Rigidbody2D>(
            platform::RigidbodyDef{.gravityScale = 0.0f, .fixedRotation = true});
        object.AddComponent<platform::CircleCollider2D>(
            platform::CircleColliderDef{.radius = 0.15f, .isTrigger = true});
        // The animator changes how a stopped shot ends: with one it stays for its burst, without
        // one it goes at once. Tests that need the burst ask for it.
        if (def.animated) {
            object.AddComponent<platform::SpriteRenderer>();
            object.AddComponent<platform::Animator>(
                HazardAnimations::Projectile(platform::Sprites::LoadFrames("shot_jungle")));
        }
        auto& shot = object.AddComponent<Projectile>();
        shot.projectileDirection = def.direction;
        shot.projectileType = def.type;
        shot.speed = def.speed;
        shot.maxTravelDistance = def.maxTravelDistance;
        shot.collisionMask = def.mask;
        return shot;
    }

    // The box is 0.5 wide, so a target at x = 5 is met from 4.75 on. It has no body of its own;
    // the shot's body is what makes the physics report the contact.
    Target& PlaceTarget(float x, float y = 6.0f, int layer = GameLayers::Enemies) {
        platform::GameObject& object = platform::GameObject::Create("Target");
        object.SetLayer(layer);
        object.transform().SetPosition({x, y});
        object.AddComponent<platform::BoxCollider2D>(
            platform::BoxColliderDef{.size = {0.5f, 0.5f}, .isTrigger = true});
        return object.AddComponent<Target>();
    }

    HazardEnv hz;
};

// At speed 2, 30 frames are half a second, so each shot covers about one unit: from 4 to around 5
// or 3, well past the limits checked. The second shot flies two units higher to keep their paths
// apart.
TEST_F(ProjectileTest, ItFliesItsWayWithItsArtFacingIt) {
    Projectile& right = Shoot({.direction = ProjectileDirection::Right});
    Projectile& left = Shoot({.direction = ProjectileDirection::Left}, {4.0f, 8.0f});
    hz.env.Frames(30);
    EXPECT_GT(right.transform().position().x, 4.5f);
    EXPECT_FLOAT_EQ(right.transform().localScale().x, -1.0f) << "mirrored";
    EXPECT_LT(left.transform().position().x, 3.5f);
    EXPECT_FLOAT_EQ(left.transform().localScale().x, 1.0f);
    EXPECT_NEAR(right.transform().position().y, 6.0f, 0.001f) << "no gravity";
}

TEST_F(ProjectileTest, AnUnobstructedShotLivesItsTravelDistance) {
    const platform::Handle<Projectile> shot(&Shoot({.speed = 2.0f, .maxTravelDistance = 10.0f}));
    const int frames = hz.env.FramesUntil([&] { return shot.Get() == nullptr; }, 600);
    // 10 units at speed 2 take 5 seconds, or 300 frames, with 6 frames allowed either way. The cap
    // of 600 only ends the wait if the shot never goes.
    EXPECT_NEAR(frames / 60.0f, 5.0f, 0.1f);
}

TEST_F(ProjectileTest, AWallOnItsMaskStopsItWithoutDamage) {
    // A static block on the ground layer, as a tile is: the shot's body is dynamic, so it senses
    // it.
    platform::GameObject& wall = platform::GameObject::Create("Wall");
    wall.SetLayer(GameLayers::Ground);
    wall.transform().SetPosition({6.0f, 6.0f});
    wall.AddComponent<platform::BoxCollider2D>(platform::BoxColliderDef{.size = {1.0f, 2.0f}});
    const platform::Handle<Projectile> shot(
        &Shoot({.mask = platform::LayerMask::Bit(GameLayers::Ground)}));
    // The shot can't be asked for its position after it is destroyed, so the last one seen alive
    // is kept.
    float lastX = 0.0f;
    // The wall's near face is at 5.5 and the shot's radius is 0.15, so they meet with the shot at
    // about 5.35. That is 1.35 units at speed 2, roughly 41 frames, against 300 for the full
    // travel distance.
    const int frames = hz.env.FramesUntil(
        [&] {
            if (const Projectile* live = shot.Get()) {
                lastX = live->transform().position().x;
                return false;
            }
            return true;
        },
        240);
    // Without an animator it goes in the frame of the contact, long before its travel limit.
    EXPECT_LT(frames, 60);
    EXPECT_LT(lastX, 6.0f);
}

TEST_F(ProjectileTest, ARegularShotHitsOnceEvenWhenTwoTargetsArriveTogether) {
    // Both boxes start at x = 4.75 and both cover the shot's height of 6, so the shot reaches them
    // together.
    Target& first = PlaceTarget(5.0f, 6.0f);
    Target& second = PlaceTarget(5.0f, 6.1f);
    const platform::Handle<Projectile> shot(&Shoot({.animated = true}));
    hz.env.FramesUntil([&] { return first.hits + second.hits > 0; }, 120);
    // Leaves time for a second hit to show up before the sum is checked.
    hz.env.Frames(3);
    EXPECT_EQ(first.hits + second.hits, 1);
    ASSERT_NE(shot.Get(), nullptr) << "still playing its destroy animation";
    EXPECT_EQ(shot->GetComponent<platform::Animator>()->GetCurrentStateInfo(0).name, "Burst");
    hz.env.Frames(20);
    EXPECT_EQ(shot.Get(), nullptr);
}

TEST_F(ProjectileTest, APiercingShotHitsEachEnemyOnceAndFliesOn) {
    Target& a = PlaceTarget(5.0f);
    Target& b = PlaceTarget(6.0f);
    Target& c = PlaceTarget(7.0f);
    // 6 units at speed 4 take 1.5 seconds, or 90 frames, so after 100 the shot has passed all
    // three targets and reached its limit at x = 10.
    const platform::Handle<Projectile> shot(
        &Shoot({.type = ProjectileType::Piercing, .speed = 4.0f, .maxTravelDistance = 6.0f}));
    hz.env.Frames(100);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    EXPECT_EQ(c.hits, 1);
    EXPECT_EQ(shot.Get(), nullptr) << "removed by its travel limit only";
}

TEST_F(ProjectileTest, ContactsOffItsMaskAreIgnored) {
    Target& bystander = PlaceTarget(5.0f, 6.0f, GameLayers::Pickups);
    const platform::Handle<Projectile> shot(&Shoot({}));
    // One second at speed 2 carries the shot from 4 to about 6, right through the bystander at 5
    // and far short of its travel limit. It must therefore still be alive and not stopped.
    hz.env.Frames(60);
    EXPECT_EQ(bystander.hits, 0);
    ASSERT_NE(shot.Get(), nullptr);
    EXPECT_FALSE(shot->stopped());
}

TEST_F(ProjectileTest, ARangedEnemyShootsThePlayerAndAGuardBlocksTheShot) {
    EnemyRecord record = MeleeRecord();
    record.entity = "enemy_ranged";
    record.sprite = "enemy_jungle_ranged";
    // The enemy stands at 4 and the player at the start of the strip, which puts the player inside
    // both the attack range of 4.5 and the aggro range of 6 without anyone moving.
    record.attackRange = 4.5f;
    record.aggroRange = 6.0f;
    record.attackSeconds = 1.0f;
    hz.SpawnEnemy(record, 4.0f, HazardTemplates::ShotTemplate("jungle"));
    const int before = hz.hearts();
    hz.env.FramesUntil([&] { return hz.hearts() < before; }, 240);
    EXPECT_EQ(hz.hearts(), before - 1);
    const std::vector<std::string> played = hz.sounds->Played();
    // Only the presence of the sound is checked, because more than one shot may have been fired
    // before the first one lands.
    EXPECT_NE(std::count(played.begin(), played.end(), "EnemyShoot"), 0);
    hz.Guard(true);
    // Four seconds, enough for at least one more shot to arrive and be blocked.
    hz.env.Frames(240);
    EXPECT_EQ(hz.hearts(), before - 1);
    EXPECT_GE(hz.blocks, 1);
}

}  // namespace
}  // namespace hazards
