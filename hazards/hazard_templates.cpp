/*
 * Registers a named builder for each enemy, shot, trap, pickup and tombstone; a builder receives
 * an object and adds its tag, layer, sprite, collider, animator and behaviour as needed. Shots and
 * traps carry a copy of their numbers from the moment of registration, while enemies look their
 * record up when they are built, because the current biome decides which one applies. Enemies
 * refer to shots and tombstones by template name, so the names used for registering and for
 * spawning must agree.
 */
#include "hazards/hazard_templates.h"

#include <string>

#include "hazards/enemy.h"
#include "hazards/enemy_health.h"
#include "hazards/enemy_stat_provider.h"
#include "hazards/hazard_animations.h"
#include "hazards/hazard_content.h"
#include "hazards/pickup.h"
#include "hazards/projectile.h"
#include "hazards/projectile_spawner.h"
#include "hazards/trap.h"
#include "hazards/trap_bear.h"
#include "hazards/trap_falling.h"
#include "hazards/trap_part_collidable.h"
#include "hazards/trap_part_damageable.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "world/game_layers.h"
#include "world/ld.h"
#include "world/tile.h"

namespace hazards {
namespace {

using platform::GameObject;
using world::GameLayers;

// Hazards stand in front of the tiles, shots in front of the hazards.
constexpr int kEntityOrder = 1;
// Leaves order 2 free between hazards and shots.
constexpr int kShotOrder = 3;

platform::SpriteRenderer& AddSprite(GameObject& object, std::string_view sheet, int order) {
    auto& renderer = object.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sheet));
    renderer.SetSortingOrder(order);
    // Its own material, so that one enemy's flash does not light up the others.
    renderer.SetFloat("_FlashAmount", 0.0f);
    return renderer;
}

// Empty while no biome is set; the catalog lookup then falls back to the first biome that has the
// entity.
std::string CurrentBiome() {
    return world::LD::biome ? std::string(world::LD::biome->Id()) : std::string();
}

// Picks the record for the current biome at build time, so one template name serves every biome.
void BuildEnemyEntity(GameObject& root, std::string_view entity) {
    const HazardCatalog& catalog = HazardContent::Get().catalog;
    const std::string biome = CurrentBiome();
    const EnemyRecord* record = catalog.FindEnemy(biome, entity);
    // Even an empty catalog yields an enemy: placeholder art with the default numbers of
    // EnemyRecord, such as 2 health. The empty shot name leaves a ranged one without muzzle or
    // spawner.
    if (record == nullptr) {
        EnemyRecord fallback;
        fallback.entity = std::string(entity);
        fallback.sprite =
            entity == "enemy_ranged" ? "placeholder_enemy_ranged" : "placeholder_enemy_melee";
        HazardTemplates::BuildEnemy(root, fallback, "");
        return;
    }
    // The shot is the biome's own; a biome without enemies of its own borrows both.
    std::string shotBiome = biome;
    // The map's first biome is also where FindEnemy starts its fallback search. With only "cave"
    // and "forest" authored, an enemy in "swamp" takes the record of "cave" if it has that kind,
    // and the shot template "shot_cave".
    if (catalog.enemies.find(biome) == catalog.enemies.end() && !catalog.enemies.empty()) {
        shotBiome = catalog.enemies.begin()->first;
    }
    HazardTemplates::BuildEnemy(root, *record, HazardTemplates::ShotTemplate(shotBiome));
}

void BuildShot(GameObject& root, const ProjectileRecord& record) {
    root.SetTag("Projectile");
    root.SetLayer(GameLayers::Projectiles);
    AddSprite(root, record.sprite, kShotOrder);
    // Without gravity the shot keeps its height, and fixed rotation keeps the sprite upright.
    root.AddComponent<platform::Rigidbody2D>(platform::RigidbodyDef{
        .type = platform::BodyType::Dynamic, .gravityScale = 0.0f, .fixedRotation = true});
    root.AddComponent<platform::CircleCollider2D>(
        platform::CircleColliderDef{.radius = 0.15f, .isTrigger = true});
    root.AddComponent<platform::Animator>(
        HazardAnimations::Projectile(platform::Sprites::LoadFrames(record.sprite)));
    auto& shot = root.AddComponent<Projectile>();
    shot.damage = record.damage;
    shot.speed = record.speed;
    shot.maxTravelDistance = record.maxTravelDistance;
    // A starting value that suits the muzzle, which sits on the enemy's left side.
    shot.projectileDirection = ProjectileDirection::Left;
    // Names the player and the ground but not the enemies' layer, which the shooter itself is on.
    shot.collisionMask =
        platform::LayerMask::Bit(GameLayers::Player) | platform::LayerMask::Bit(GameLayers::Ground);
}

// The root only marks the trap; sprite, collider and damage parts sit on a child, which needs the
// tag and layer set for itself.
void BuildSpikes(GameObject& root, const TrapRecords& traps) {
    root.SetTag("Trap");
    root.AddComponent<Trap>();
    GameObject& spikes = GameObject::Create("Spikes", &root.transform());
    spikes.SetTag("Trap");
    spikes.SetLayer(GameLayers::Enemies);
    AddSprite(spikes, "trap_spikes", kEntityOrder);
    // The box is 0.35 high and centred at 0.18, so it reaches from about 0.005 to 0.355 above the
    // origin.
    spikes.AddComponent<platform::BoxCollider2D>(platform::BoxColliderDef{
        .size = {0.8f, 0.35f}, .offset = {0.0f, 0.18f}, .isTrigger = true});
    spikes.AddComponent<platform::Animator>(
        HazardAnimations::Loop(platform::Sprites::LoadFrames("trap_spikes"), 1.6f));
    spikes.AddComponent<TrapPartCollidable>().collisionDamage = traps.spikesDamage;
    spikes.AddComponent<TrapPartDamageable>();
}

// Unlike the spikes, everything sits on the root. The trigger box reaches from 0 to 0.3 above the
// origin.
void BuildBearTrap(GameObject& root, const TrapRecords& traps) {
    root.SetTag("Trap");
    root.SetLayer(GameLayers::Enemies);
    AddSprite(root, "trap_bear", kEntityOrder);
    root.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {0.7f, 0.3f}, .offset = {0.0f, 0.15f}, .isTrigger = true});
    root.AddComponent<platform::Animator>(
        HazardAnimations::BearTrap(platform::Sprites::LoadFrames("trap_bear")));
    auto& bear = root.AddComponent<TrapBear>();
    bear.attackDamage = traps.bearDamage;
    bear.vanishDelay = traps.bearVanishDelay;
}

void BuildFallingPlatform(GameObject& root, const TrapRecords& traps) {
    // It replaces the tile it is placed on, so it is a tile itself.
    root.SetTag("Ground");
    root.SetLayer(GameLayers::Ground);
    AddSprite(root, "trap_falling", 0);
    // A kinematic body ignores gravity, so the platform hangs in place; the gravity scale takes
    // effect only once the body is made dynamic.
    root.AddComponent<platform::Rigidbody2D>(platform::RigidbodyDef{
        .type = platform::BodyType::Kinematic, .gravityScale = 2.0f, .fixedRotation = true});
    // A hair narrower than a tile, so that it drops past its neighbours without catching.
    root.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {0.96f, 1.0f}, .offset = {0.0f, -0.5f}});
    // The collider above is centred at -0.5 with a height of 1, so the surface to stand on lies
    // exactly at the origin.
    root.AddComponent<platform::Animator>(
        HazardAnimations::FallingPlatform(platform::Sprites::LoadFrames("trap_falling")));
    root.AddComponent<world::Tile>(world::TileKind::Base, false);
    auto& falling = root.AddComponent<TrapFalling>();
    falling.shakeDelay = traps.shakeDelay;
    falling.shakeDuration = traps.shakeDuration;
    falling.shakeMagnitude = traps.shakeMagnitude;

    // The pieces have a body of their own and can move apart from the platform. Their gravity
    // scale of 1.5 against 2 makes them gain speed more slowly once both are dynamic.
    GameObject& pieces = GameObject::Create("Loose Pieces", &root.transform());
    pieces.transform().SetLocalPosition({0.0f, -0.75f});
    AddSprite(pieces, "trap_falling_pieces", 0);
    pieces.AddComponent<platform::Rigidbody2D>(
        platform::RigidbodyDef{.type = platform::BodyType::Kinematic, .gravityScale = 1.5f});
}

// Coins and gems differ only in tag and sheet. The trigger circle spans 0.1 to 0.7 above the
// origin.
void BuildPickup(GameObject& root, const char* tag, const char* sheet) {
    root.SetTag(tag);
    root.SetLayer(GameLayers::Pickups);
    AddSprite(root, sheet, kEntityOrder);
    root.AddComponent<platform::CircleCollider2D>(
        platform::CircleColliderDef{.radius = 0.3f, .offset = {0.0f, 0.4f}, .isTrigger = true});
    root.AddComponent<platform::Animator>(
        HazardAnimations::Loop(platform::Sprites::LoadFrames(sheet), 0.8f));
    root.AddComponent<Pickup>();
}

// Purely a picture: it has no collider, body, tag or layer of its own.
void BuildTombstone(GameObject& root) {
    AddSprite(root, "tombstone", kEntityOrder);
    root.AddComponent<platform::Animator>(
        HazardAnimations::Tombstone(platform::Sprites::LoadFrames("tombstone")));
}

}  // namespace

// The one place that forms this name, used both to register a shot and to point an enemy at it;
// "forest" gives "shot_forest".
std::string HazardTemplates::ShotTemplate(std::string_view biome) {
    return "shot_" + std::string(biome);
}

void HazardTemplates::BuildEnemy(GameObject& root, const EnemyRecord& record,
                                 const std::string& shotTemplate) {
    // Either sign is enough, because the fallback record is ranged by its entity id but has no
    // projectile.
    const bool ranged = record.projectile.has_value() || record.entity == "enemy_ranged";
    root.SetTag("Enemy");
    root.SetLayer(GameLayers::Enemies);
    AddSprite(root, record.sprite, kEntityOrder);
    root.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {0.7f, 0.8f}, .offset = {0.0f, 0.4f}, .isTrigger = true});
    // The event name decides what the attack does: ranged enemies raise the spawner's event,
    // others the one of Enemy.
    root.AddComponent<platform::Animator>(HazardAnimations::Enemy(
        platform::Sprites::LoadFrames(record.sprite), record.attackSeconds, record.strikeAt,
        ranged ? ProjectileSpawner::kSpawnEvent : Enemy::kAttackEvent));
    // Enemies without a tier table get no provider at all.
    if (!record.tieredStats.empty()) {
        root.AddComponent<EnemyStatProvider>().tieredStats = record.tieredStats;
    }
    auto& enemy = root.AddComponent<Enemy>();
    enemy.collisionDamage = record.collisionDamage;
    enemy.attackDamage = record.attackDamage;
    enemy.aggroRange = record.aggroRange;
    enemy.attackRange = record.attackRange;
    enemy.attackRadius = record.attackRadius;
    enemy.attackDelay = record.attackDelay;
    auto& health = root.AddComponent<EnemyHealth>();
    health.startingHealth = record.startingHealth;
    health.tombstoneTemplate = std::string(kTombstone);
    // Both conditions are needed: without a template name there would be nothing to spawn. The
    // muzzle at -0.45 lies 0.1 outside the body's box, whose left edge is at -0.35.
    if (ranged && !shotTemplate.empty()) {
        GameObject& muzzle = GameObject::Create("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition({-0.45f, 0.45f});
        auto& spawner = root.AddComponent<ProjectileSpawner>();
        spawner.projectileTemplate = shotTemplate;
        spawner.spawnTransform = muzzle.handle();
    }
}

// Loads the hazard content on first use, so the sprite root and the world content must be ready
// before this is called.
void HazardTemplates::Register() {
    using platform::Templates;
    const HazardLoadResult& content = HazardContent::Get();
    // Registered whether or not the catalog has such records, since the builder has its own
    // fallback. The captured view stays valid because it refers to a constant.
    for (const std::string_view entity :
         {HazardLoader::kMeleeEntity, HazardLoader::kRangedEntity}) {
        Templates::Register(std::string(entity),
                            [entity](GameObject& root) { BuildEnemyEntity(root, entity); });
    }
    for (const auto& [biome, kinds] : content.catalog.enemies) {
        for (const auto& [entity, record] : kinds) {
            if (record.projectile) {
                // Copied so that the builder does not depend on the cached catalog, which Reset
                // can destroy.
                const ProjectileRecord shot = *record.projectile;
                Templates::Register(ShotTemplate(biome),
                                    [shot](GameObject& root) { BuildShot(root, shot); });
            }
        }
    }
    // Copied for the same reason. After the content is reloaded, traps and shots keep their old
    // numbers until they are registered again.
    const TrapRecords traps = content.catalog.traps;
    Templates::Register("trap_spikes", [traps](GameObject& root) { BuildSpikes(root, traps); });
    Templates::Register("trap_bear", [traps](GameObject& root) { BuildBearTrap(root, traps); });
    Templates::Register("trap_falling",
                        [traps](GameObject& root) { BuildFallingPlatform(root, traps); });
    Templates::Register("coin", [](GameObject& root) { BuildPickup(root, "Coin", "coin"); });
    Templates::Register("gem", [](GameObject& root) { BuildPickup(root, "Gem", "gem"); });
    Templates::Register(std::string(kTombstone), [](GameObject& root) { BuildTombstone(root); });
}

}  // namespace hazards
