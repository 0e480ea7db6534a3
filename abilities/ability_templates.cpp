/*
 * Assembles the player's shot from platform components and registers the builder under a template
 * name, so that shots can be created by name.
 */
#include "abilities/ability_templates.h"

#include "abilities/shot_on_attack.h"
#include "hazards/hazard_animations.h"
#include "hazards/projectile.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "world/game_layers.h"

namespace abilities {
namespace {

// In front of the hazards, like their shots.
constexpr int kShotOrder = 3;

void BuildPlayerShot(platform::GameObject& root) {
    root.SetTag("Projectile");
    root.SetLayer(world::GameLayers::Projectiles);
    auto& renderer =
        root.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("player_shot"));
    renderer.SetSortingOrder(kShotOrder);
    // No gravity and a fixed rotation, so neither pulls the shot off its level path or turns it.
    root.AddComponent<platform::Rigidbody2D>(platform::RigidbodyDef{
        .type = platform::BodyType::Dynamic, .gravityScale = 0.0f, .fixedRotation = true});
    // A trigger reports overlaps without pushing the bodies it meets.
    root.AddComponent<platform::CircleCollider2D>(
        platform::CircleColliderDef{.radius = 0.15f, .isTrigger = true});
    root.AddComponent<platform::Animator>(
        hazards::HazardAnimations::Projectile(platform::Sprites::LoadFrames("player_shot")));
    auto& shot = root.AddComponent<hazards::Projectile>();
    shot.damage = 1;
    shot.speed = 6.0f;
    shot.maxTravelDistance = 8.0f;
    shot.projectileDirection = hazards::ProjectileDirection::Right;
    // A mask with a single bit: the player's own layer is not in it, nor that of other
    // projectiles.
    shot.collisionMask = platform::LayerMask::Bit(world::GameLayers::Enemies);
}

}  // namespace

void AbilityTemplates::Register() {
    // Uses the constant from `ShotOnAttack`, so a rename there carries over to the registration.
    platform::Templates::Register(ShotOnAttack::kPlayerShotTemplate, BuildPlayerShot);
}

}  // namespace abilities
