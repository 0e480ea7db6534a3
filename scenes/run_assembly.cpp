/*
 * Assembles a run by creating its objects in dependency order and joining them through handles and
 * callbacks. Managers and item data come first, then tiles, player, camera and HUD; the tutorial
 * ends there with a plain follow camera and input. A full run goes on to the troll, the safe zone
 * and reward panel, the run-end panels, the guidance, the input and optionally the bot. Callbacks
 * into the player and the interface test their targets when called and skip a missing one. Results
 * are gathered in `RunObjects`, where unbuilt parts stay empty.
 */
#include "scenes/run_assembly.h"

#include "progression/reward_panel.h"
#include "scenes/landscape_assembly.h"
#include "scenes/reward_panel_assembly.h"
#include "scenes/troll_assembly.h"
#include "ui/floating_text_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "abilities/ability_hooks.h"
#include "abilities/ability_loader.h"
#include "abilities/ability_manager.h"
#include "abilities/ability_templates.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "economy/item_catalog_loader.h"
#include "hazards/hazard_counter.h"
#include "hazards/hazard_templates.h"
#include "onboarding/phase_manager.h"
#include "platform/animation.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/autoplay.h"
#include "player/character_animation.h"
#include "player/character_sheet_loader.h"
#include "player/character_skin_swapper.h"
#include "player/follow_camera.h"
#include "player/follow_while_alive.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"
#include "player/stand_in_tiles.h"
#include "player/stat_manager.h"
#include "player/tiered_skin_swapper.h"
#include "player/weapon_slot.h"
#include "player/world_tiles.h"
#include "run_end/run_end_autoplay.h"
#include "run_end/run_end_panels.h"
#include "scenes/player_effects.h"
#include "scenes/run_guidance_assembly.h"
#include "scenes/run_hud.h"
#include "ui/health_bar.h"
#include "world/game_layers.h"

namespace scenes {
namespace {

using player::Autoplay;
using player::AutoplayCareless;
using player::CharacterAnimation;
using player::CharacterSheet;
using player::CharacterSheetLoader;
using player::CharacterSkinSwapper;
using player::IdleCheck;
using player::InputManager;
using player::PlayableClass;
using player::Player;
using player::PlayerCombat;
using player::PlayerHealth;
using player::PlayerLocomotion;
using player::StandInTiles;
using player::StatManager;
using player::TieredSkinSwapper;
using player::WeaponSlot;

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// Reports problems without stopping the assembly: the loaders below log what failed and still
// return a value to build with.
void LogErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        platform::Logger::LogError(error);
    }
}

// The returned pointer is never null: a failed load gives an empty database in place of the loaded
// one.
std::shared_ptr<economy::ItemDatabase> LoadItems(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = economy::ItemCatalogLoader::Load(root + "/items/items.json", errors);
    LogErrors(errors);
    return std::make_shared<economy::ItemDatabase>(loaded ? std::move(*loaded)
                                                          : economy::ItemDatabase{});
}

// The loader returns a catalog directly, so there is no fallback as in `LoadItems`; whatever it
// produced is used, even when errors were logged.
std::shared_ptr<const abilities::AbilityCatalog> LoadAbilities(const std::string& root) {
    std::vector<std::string> errors;
    auto catalog = std::make_shared<abilities::AbilityCatalog>(
        abilities::AbilityLoader::Load(root + "/abilities", errors));
    LogErrors(errors);
    return catalog;
}

// An empty list on failure is a valid result: `BuildPlayer` then falls back to the squirrel sprite
// and a default-made sheet.
std::vector<std::shared_ptr<const CharacterSheet>> LoadSheets(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = CharacterSheetLoader::Load(root + "/characters/characters.json", errors);
    LogErrors(errors);
    return loaded ? std::move(*loaded) : std::vector<std::shared_ptr<const CharacterSheet>>{};
}

// The character's skin (the selected character's frames), its tier mark at its feet and the
// equipped weapon in its hand.
void AddSkinsAndWeapon(GameObject& player) {
    player.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("characters"));
    player.AddComponent<CharacterSkinSwapper>();

    GameObject& mark = GameObject::Create("Tier Mark", &player.transform());
    // Sorting orders stack the figure: mark 4, character 5, weapon 6, with the summoning light
    // above them at 7 and 8.
    mark.AddComponent<platform::SpriteRenderer>().SetSortingOrder(4);
    mark.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("tier_marks"));
    mark.AddComponent<platform::SpriteResolver>("Tier1", "mark");
    mark.AddComponent<TieredSkinSwapper>();

    GameObject& hand = GameObject::Create("Weapon", &player.transform());
    hand.transform().SetLocalPosition({0.3f, 0.3f});
    auto& weapon =
        hand.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("weapon_woodsword"));
    weapon.SetSortingOrder(6);
    player.AddComponent<WeaponSlot>().weaponRenderer =
        platform::Handle<platform::SpriteRenderer>(&weapon);
}

// Puts the character's components on one object, with child objects as attachment points. `sheets`
// is read for the look first and moved into the `Player` component at the end.
GameObject& BuildPlayer(const RunAssemblyConfig& config,
                        std::vector<std::shared_ptr<const CharacterSheet>> sheets) {
    GameObject& object = GameObject::Create("Player");
    object.SetTag("Player");
    object.SetLayer(world::GameLayers::Player);
    object.transform().SetPosition({0.0f, 0.0f});

    // The look follows the selected character's sheet; the stats are chosen the same way at
    // the player's start.
    const auto selected = static_cast<PlayableClass>(core::GameManager::Data().selectedCharacter);
    // Stays in use when no sheet matches the selected class or the matching one names no sprite;
    // the first match with a sprite wins.
    std::string spriteSheet = "squirrel";
    for (const auto& sheet : sheets) {
        if (sheet->playableClass == selected && !sheet->sprite.empty()) {
            spriteSheet = sheet->sprite;
            break;
        }
    }
    // The same name picks the sprite here and the animator's controller below, so the two cannot
    // disagree.
    auto& renderer =
        object.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(spriteSheet));
    renderer.SetSortingOrder(5);
    // The hurt and revive flashes drive the material's "_FlashAmount".
    renderer.SetMaterial(platform::Material::Flashing());
    object.AddComponent<platform::Rigidbody2D>(
        platform::RigidbodyDef{.gravityScale = 2.0f, .fixedRotation = true});
    // With height 0.75 and its centre at 0.375, the box spans y = 0 to 0.75, which puts the
    // object's position at the character's feet. Zero friction keeps contact with a tile from
    // slowing the body.
    object.AddComponent<platform::BoxCollider2D>(platform::BoxColliderDef{
        .size = {0.5f, 0.75f}, .offset = {0.0f, 0.375f}, .material = {.friction = 0.0f}});
    object.AddComponent<platform::Animator>(CharacterAnimation::Controller(spriteSheet));
    AddSkinsAndWeapon(object);

    GameObject& jumpPoint = GameObject::Create("Jump Point", &object.transform());
    jumpPoint.transform().SetLocalPosition({1.0f, 0.0f});
    GameObject& attackPoint = GameObject::Create("Attack Point", &object.transform());
    attackPoint.transform().SetLocalPosition({0.75f, 0.4f});
    AddSummoningLight(object);

    auto& combat = object.AddComponent<PlayerCombat>();
    // The attack point and the shooting point are one child object, 0.75 ahead and 0.4 up, so
    // moving it shifts both.
    combat.attackPoint = attackPoint.handle();
    combat.shootingPoint = attackPoint.handle();
    // `Bit` makes a mask from the layer's index; the bare index used as a mask would select other
    // layers.
    combat.enemyLayers = platform::LayerMask::Bit(world::GameLayers::Enemies);
    object.AddComponent<PlayerHealth>();
    auto& locomotion = object.AddComponent<PlayerLocomotion>();
    locomotion.jumpPoint = jumpPoint.handle();
    locomotion.jumpSpeed = config.jumpSpeed;
    locomotion.jumpHeight = config.jumpHeight;
    locomotion.crouchDelay = config.crouchDelay;
    locomotion.jumpBufferTime = config.jumpBufferTime;
    auto& dust = object.AddComponent<platform::ParticleBurst>(platform::ParticleBurstDef{
        .count = 6,
        .minSpeed = 0.5f,
        .maxSpeed = 1.5f,
        .minLifetime = 0.2f,
        .maxLifetime = 0.35f,
        .direction = 90.0f,
        .spread = 140.0f,
        .gravity = -4.0f,
        .color = platform::Sprites::palette().Named("sand"),
    });
    locomotion.dustTrail = platform::Handle(&dust);

    auto& player = object.AddComponent<Player>();
    player.characterSheets = std::move(sheets);
    // Asks the component's own list, since `sheets` was moved from on the line before. With no
    // sheets at all, a default-made one keeps the pointer non-null.
    player.defaultCharacterSheet = player.characterSheets.empty()
                                       ? std::make_shared<CharacterSheet>()
                                       : player.characterSheets.front();
    return object;
}

// The end of the run on the run's canvas: the game-over panel (shown when the fallen player
// leaves the world) and the pause panel (the HUD's pause button).
run_end::RunEndPanels BuildRunEnd(ui::UIGame& game, GameObject& player) {
    run_end::RunEndPanels panels =
        run_end::RunEndPanels::Build(*game.gameObject().GetComponent<platform::RectTransform>());
    // The callbacks keep a handle and not a pointer, so after the player is destroyed a revive
    // does nothing and the dead check answers false.
    const platform::Handle<PlayerHealth> health(player.GetComponent<PlayerHealth>());
    if (run_end::GameOverPanel* gameOver = panels.gameOver.Get()) {
        gameOver->revivePlayer = [health] {
            if (health)
                health->Revive();
        };
        gameOver->isPlayerDead = [health] { return health && health->IsDead(); };
        game.GameOver = gameOver->panel;
    }
    if (run_end::PausePanel* pause = panels.pause.Get())
        game.Pause = pause->panel;
    return panels;
}

}  // namespace

namespace {

// Shared default for runs assembled later; a value in the config's `intro` takes precedence over
// it.
bool runIntro = true;

// Finds the input manager at call time, because `AssembleRun` hands this function out before
// `AddInput` has created one. With none present the call has no effect.
void LockInput(bool locked) {
    if (InputManager* input = InputManager::Instance()) {
        input->SetInputLock(locked);
    }
}

// The scenery, the safe zone and its reward panel.
void BuildSafezone(GameObject* worldObject, RunObjects& objects, const RunHud& ui) {
    // Captured by value below: `ui` belongs to `AssembleRun`, and the callbacks outlive it.
    const platform::Handle<ui::UIGame> game = ui.game;
    auto showHud = [game](float seconds) {
        if (ui::UIGame* panels = game.Get(); panels && panels->HUD) {
            panels->ShowPanel(*panels->HUD, seconds);
        }
    };
    auto hideHud = [game](float seconds) {
        if (ui::UIGame* panels = game.Get(); panels && panels->HUD) {
            panels->HidePanel(*panels->HUD, seconds);
        }
    };
    const RewardPanelObjects reward = BuildRewardPanel({
        .panel = game ? game->Reward : platform::Handle<platform::CanvasGroup>(),
        .showHud = showHud,
        .hidePanel =
            [game](float seconds) {
                if (ui::UIGame* panels = game.Get(); panels && panels->Reward) {
                    panels->HidePanel(*panels->Reward, seconds);
                }
            },
        .setInputLock = LockInput,
        .healPlayer =
            [](int amount) {
                if (Player* player = Player::Instance(); player && player->Health()) {
                    player->Health()->Heal(amount);
                }
            },
        .showFloatingText =
            [](const std::string& text) {
                ui::FloatingTextManager* texts = ui::FloatingTextManager::Instance();
                Player* player = Player::Instance();
                if (texts != nullptr && player != nullptr) {
                    // The text starts 0.75 above the player's position, level with the top of its
                    // collider.
                    texts->ShowFloatingText(
                        text, player->transform().position() + platform::Vec2{0, 0.75f}, false);
                }
            },
    });
    // Without world tiles there is no landscape, and `objects.safezone` stays empty.
    if (worldObject == nullptr) {
        return;
    }
    const LandscapeObjects landscape = BuildLandscape({
        .world = worldObject->handle(),
        .camera = objects.camera,
        .player = objects.player,
        .showHud = showHud,
        .hideHud = hideHud,
        .setInputLock = LockInput,
        .showRewardPanel =
            [game](float seconds) {
                if (ui::UIGame* panels = game.Get(); panels && panels->Reward) {
                    panels->ShowPanel(*panels->Reward, seconds);
                }
            },
    });
    // The panel was built first and had no safe zone yet; this completes it.
    if (progression::RewardPanel* panel = reward.rewardPanel.Get()) {
        panel->safezone = landscape.safezone;
    }
    objects.safezone = landscape.safezone;
}

// The input manager bound to the HUD's jump button and guard toggle.
GameObject& AddInput(const RunHud& ui) {
    GameObject& input = GameObject::Create("Input");
    auto& inputManager = input.AddComponent<InputManager>();
    inputManager.jumpButton = ui.jump;
    inputManager.defenseToggle = ui.guard;
    return input;
}

}  // namespace

void SetRunIntro(bool enabled) {
    runIntro = enabled;
}
bool RunIntroEnabled() {
    return runIntro;
}

// Much of the order below is fixed by dependencies: `BuildSafezone` reads the camera and player
// handles, the guidance takes the run-end panels, and the HUD must exist before its health bar is
// looked up. Before moving a step, check what it reads from `objects` and `ui`.
RunObjects AssembleRun(const RunAssemblyConfig& config) {
    // The root affects the items, characters and abilities data; sprites are loaded by name
    // through `platform::Sprites` and do not follow it.
    const std::string root =
        config.assetRoot.empty() ? platform::Sprites::Root() : config.assetRoot;
    world::GameLayers::Register();
    // These hooks are static, so each assembly replaces what an earlier one left in them.
    core::GameHooks::resetIdleTimer = [] { IdleCheck::ReportAction(); };
    // Sent to the background mid-run: the loaded scene's pause panel freezes it.
    core::GameHooks::pauseFromSuspend = [] {
        // Searched for on each call, since the panel is built much later and the tutorial path
        // builds none here.
        if (auto* pause = platform::FindObjectOfType<run_end::PausePanel>())
            pause->PauseGame();
    };
    // An earlier assembly may already have registered the template; the check keeps it from being
    // registered again.
    if (!platform::Templates::Has("Wisp")) {
        RegisterPlayerEffectTemplates();
    }

    GameObject& managers = GameObject::Create("Run Managers");
    // First, so that its phase is selected before the run's guidance starts. The tutorial
    // comes before any phase.
    if (!config.tutorial) {
        managers.AddComponent<onboarding::PhaseManager>();
    }
    managers.AddComponent<StatManager>();
    managers.AddComponent<hazards::HazardCounter>();
    auto& inventory = managers.AddComponent<economy::InventoryManager>();
    inventory.itemDatabase = LoadItems(root);

    RunObjects objects;
    // Before the world, so that the hazards take the entity ids instead of its placeholders.
    // The tutorial's strip has none.
    if (!config.tutorial) {
        hazards::HazardTemplates::Register();
    }
    GameObject* worldObject = config.tiles == RunTiles::World ? player::BuildWorldTiles() : nullptr;
    if (worldObject == nullptr && config.tiles != RunTiles::None) {
        GameObject& tiles = GameObject::Create("Tiles");
        tiles.AddComponent<StandInTiles>();
        objects.tiles = tiles.handle();
    }

    GameObject& player = BuildPlayer(config, LoadSheets(root));
    objects.player = player.handle();
    abilities::AbilityTemplates::Register();
    player.AddComponent<abilities::AbilityManager>().catalog = LoadAbilities(root);

    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    auto& lens = camera.AddComponent<platform::Camera>();
    lens.SetOrthographicSize(config.cameraSize);
    lens.SetBackgroundColor(platform::Sprites::palette().Named("sky"));
    objects.camera = camera.handle();

    // Has to precede the next step, which looks up the health bar once and captures a handle to
    // it; the hook does not search again later.
    const RunHud ui = BuildRunHud();
    // The bubble shield's gauge rides on the hearts.
    abilities::AbilityHooks::showBubbleFill =
        [hearts = platform::Handle(platform::FindObjectOfType<ui::HealthBar>())](float fill) {
            if (ui::HealthBar* bar = hearts.Get()) {
                bar->UpdateBubbleFill(fill);
            }
        };
    objects.buttons = ui.buttons;
    // The tutorial path ends in this block: troll, safe zone, run end and guidance are skipped,
    // their members of the result stay empty, and the `autoplay` setting is not consulted.
    if (config.tutorial) {
        auto& follow = camera.AddComponent<player::FollowCamera>();
        follow.target = player.handle();
        follow.offset = {2.0f, 1.5f};
        AddInput(ui);
        return objects;
    }
    // The character sits low on the left, with room below for tiles under it.
    const TrollObjects troll = BuildTroll({.camera = camera.handle(),
                                           .player = player.handle(),
                                           .cameraSize = config.cameraSize,
                                           .followOffset = {2.0f, 1.5f},
                                           .intro = config.intro.value_or(runIntro),
                                           .showHud =
                                               [game = ui.game, hud = ui.hud](float seconds) {
                                                   // Both handles are tested because this callback can
                                                   // outlive the interface it shows.
                                                   if (game && hud) {
                                                       game->ShowPanel(*hud, seconds);
                                                   }
                                               },
                                           .hideHud =
                                               [game = ui.game, hud = ui.hud](float seconds) {
                                                   if (game && hud) {
                                                       game->HidePanel(*hud, seconds);
                                                   }
                                               }});
    objects.troll = troll.troll;
    if (GameObject* view = troll.followCamera.Get()) {
        view->AddComponent<player::FollowWhileAlive>().health =
            platform::Handle<PlayerHealth>(player.GetComponent<PlayerHealth>());
    }
    BuildSafezone(worldObject, objects, ui);

    if (ui::UIGame* game = ui.game.Get())
        objects.runEnd = BuildRunEnd(*game, player);
    platform::CanvasGroup* hud = ui.hud.Get();
    // Without an interface `objects.runEnd` is passed on empty, and without a HUD group so is
    // `hud`.
    objects.guidance = BuildRunGuidance({
        .hud = platform::Handle<platform::RectTransform>(
            hud != nullptr ? hud->gameObject().GetComponent<platform::RectTransform>() : nullptr),
        .player = player.handle(),
        .runEnd = objects.runEnd,
    });

    GameObject& input = AddInput(ui);
    // A value in the config beats the global switch: `autoplay = false` keeps the bot out even
    // when `AutoplayEnabled()` is true, and an unset one follows the switch.
    if (config.autoplay.value_or(player::AutoplayEnabled())) {
        input.AddComponent<Autoplay>().careless = AutoplayCareless();
        // At game over the bot continues with coins when it can, else starts the next run
        // (the onboarding may hide the home buttons, never Restart).
        input.AddComponent<run_end::RunEndAutoplay>();
    }
    return objects;
}

}  // namespace scenes
