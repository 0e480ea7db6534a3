#include "scenes/run_assembly.h"

#include "scenes/panel_fade.h"
#include "scenes/troll_assembly.h"

#include <memory>
#include <string>
#include <vector>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "economy/item_catalog_loader.h"
#include "platform/animation.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/autoplay.h"
#include "player/btn_defense_toggle.h"
#include "player/character_animation.h"
#include "player/character_sheet_loader.h"
#include "player/character_skin_swapper.h"
#include "player/hold_button.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/on_screen_buttons.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"
#include "player/stand_in_tiles.h"
#include "player/stat_manager.h"
#include "player/tiered_skin_swapper.h"
#include "player/weapon_slot.h"
#include "player/world_tiles.h"
#include "scenes/player_effects.h"
#include "ui/run_counters.h"
#include "world/game_layers.h"

namespace scenes {
namespace {

using player::Autoplay;
using player::AutoplayCareless;
using player::BtnDefenseToggle;
using player::CharacterAnimation;
using player::CharacterSheet;
using player::CharacterSheetLoader;
using player::CharacterSkinSwapper;
using player::HoldButton;
using player::IdleCheck;
using player::InputManager;
using player::OnScreenButtons;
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

void LogErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        platform::Logger::LogError(error);
    }
}

std::shared_ptr<economy::ItemDatabase> LoadItems(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = economy::ItemCatalogLoader::Load(root + "/items/items.json", errors);
    LogErrors(errors);
    return std::make_shared<economy::ItemDatabase>(loaded ? std::move(*loaded)
                                                          : economy::ItemDatabase{});
}

std::vector<std::shared_ptr<const CharacterSheet>> LoadSheets(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = CharacterSheetLoader::Load(root + "/characters/characters.json", errors);
    LogErrors(errors);
    return loaded ? std::move(*loaded) : std::vector<std::shared_ptr<const CharacterSheet>>{};
}

platform::Text& AddLabel(platform::RectTransform& parent, const std::string& name, std::string text,
                         float fontSize, platform::HorizontalAlign align) {
    platform::RectTransform& rect = platform::CreateUiObject(name, &parent);
    rect.Stretch();
    auto& label = rect.gameObject().AddComponent<platform::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.horizontalAlign = align;
    label.verticalAlign = platform::VerticalAlign::Middle;
    label.wrap = false;
    label.SetRaycastTarget(false);
    return label;
}

platform::RectTransform& AddButton(platform::RectTransform& row, const std::string& name,
                                   const std::string& caption, Color colour) {
    platform::RectTransform& rect = platform::CreateUiObject(name, &row);
    rect.SetSizeDelta({300.0f, 220.0f});
    auto& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetColor(colour);
    AddLabel(rect, name + " Label", caption, 60.0f, platform::HorizontalAlign::Center);
    return rect;
}

struct Interface {
    platform::Handle<platform::CanvasGroup> hud;
    platform::Handle<GameObject> row;
    platform::Handle<HoldButton> jump;
    platform::Handle<BtnDefenseToggle> guard;
};

Interface BuildInterface() {
    platform::RectTransform& canvasRect = platform::CreateUiObject("Run Canvas", nullptr);
    canvasRect.gameObject().AddComponent<platform::Canvas>();
    auto& hud = canvasRect.gameObject().AddComponent<platform::CanvasGroup>();

    platform::RectTransform& counters = platform::CreateUiObject("Counters", &canvasRect);
    counters.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    counters.SetPivot({0.5f, 1.0f});
    counters.SetSizeDelta({-90.0f, 120.0f});
    counters.SetAnchoredPosition({0.0f, -60.0f});
    auto& runCounters = counters.gameObject().AddComponent<ui::RunCounters>();
    runCounters.stepText =
        AddLabel(counters, "Step", "STEP 0", 60.0f, platform::HorizontalAlign::Left);
    runCounters.scoreText =
        AddLabel(counters, "Score", "SCORE 0", 60.0f, platform::HorizontalAlign::Right);

    platform::RectTransform& row = platform::CreateUiObject("On-Screen Buttons", &canvasRect);
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({0.0f, 220.0f});
    row.SetAnchoredPosition({0.0f, 70.0f});
    auto& layout = row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
    layout.spacing = 45.0f;
    layout.childAlignment = platform::TextAnchor::MiddleCenter;

    Interface built;
    built.hud = platform::Handle<platform::CanvasGroup>(&hud);
    platform::RectTransform& jump = AddButton(row, "Jump", "JUMP", Color{0.23f, 0.60f, 0.32f, 1});
    built.jump = jump.gameObject().AddComponent<HoldButton>();

    platform::RectTransform& attack =
        AddButton(row, "Attack", "ATTACK", Color{0.66f, 0.22f, 0.28f, 1});
    auto& attackPress = attack.gameObject().AddComponent<platform::PointerEvents>();
    attackPress.onPointerDown.AddListener([](const platform::PointerEventData&) {
        if (InputManager* input = InputManager::Instance()) {
            input->BindAttack();
        }
    });

    platform::RectTransform& guard =
        AddButton(row, "Guard", "GUARD", Color{0.23f, 0.35f, 0.72f, 1});
    auto& toggle = guard.gameObject().AddComponent<BtnDefenseToggle>();
    toggle.onPressed.AddListener([] {
        if (InputManager* input = InputManager::Instance()) {
            input->BindDefense();
        }
    });
    built.guard = platform::Handle(&toggle);

    row.gameObject().AddComponent<OnScreenButtons>();
    built.row = row.gameObject().handle();
    return built;
}

// The character's skin (the selected character's frames), its tier mark at its feet and the
// equipped weapon in its hand.
void AddSkinsAndWeapon(GameObject& player) {
    player.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("characters"));
    player.AddComponent<CharacterSkinSwapper>();

    GameObject& mark = GameObject::Create("Tier Mark", &player.transform());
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

GameObject& BuildPlayer(const RunAssemblyConfig& config,
                        std::vector<std::shared_ptr<const CharacterSheet>> sheets) {
    GameObject& object = GameObject::Create("Player");
    object.SetTag("Player");
    object.SetLayer(world::GameLayers::Player);
    object.transform().SetPosition({0.0f, 0.0f});

    // The look follows the selected character's sheet; the stats are chosen the same way at
    // the player's start.
    const auto selected = static_cast<PlayableClass>(core::GameManager::Data().selectedCharacter);
    std::string spriteSheet = "squirrel";
    for (const auto& sheet : sheets) {
        if (sheet->playableClass == selected && !sheet->sprite.empty()) {
            spriteSheet = sheet->sprite;
            break;
        }
    }
    auto& renderer =
        object.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(spriteSheet));
    renderer.SetSortingOrder(5);
    // The hurt and revive flashes drive the material's "_FlashAmount".
    renderer.SetMaterial(platform::Material::Flashing());
    object.AddComponent<platform::Rigidbody2D>(
        platform::RigidbodyDef{.gravityScale = 2.0f, .fixedRotation = true});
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
    combat.attackPoint = attackPoint.handle();
    combat.shootingPoint = attackPoint.handle();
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
    player.defaultCharacterSheet = player.characterSheets.empty()
                                       ? std::make_shared<CharacterSheet>()
                                       : player.characterSheets.front();
    return object;
}

}  // namespace

namespace {
bool runIntro = true;
}  // namespace

void SetRunIntro(bool enabled) {
    runIntro = enabled;
}
bool RunIntroEnabled() {
    return runIntro;
}

RunObjects AssembleRun(const RunAssemblyConfig& config) {
    const std::string root =
        config.assetRoot.empty() ? platform::Sprites::Root() : config.assetRoot;
    world::GameLayers::Register();
    core::GameHooks::resetIdleTimer = [] { IdleCheck::ReportAction(); };
    if (!platform::Templates::Has("Wisp")) {
        RegisterPlayerEffectTemplates();
    }

    GameObject& managers = GameObject::Create("Run Managers");
    managers.AddComponent<StatManager>();
    auto& inventory = managers.AddComponent<economy::InventoryManager>();
    inventory.itemDatabase = LoadItems(root);

    RunObjects objects;
    const bool worldBuilt = config.tiles == RunTiles::World && player::BuildWorldTiles();
    if (!worldBuilt && config.tiles != RunTiles::None) {
        GameObject& tiles = GameObject::Create("Tiles");
        tiles.AddComponent<StandInTiles>();
        objects.tiles = tiles.handle();
    }

    GameObject& player = BuildPlayer(config, LoadSheets(root));
    objects.player = player.handle();

    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    auto& lens = camera.AddComponent<platform::Camera>();
    lens.SetOrthographicSize(config.cameraSize);
    lens.SetBackgroundColor(platform::Sprites::palette().Named("sky"));
    objects.camera = camera.handle();

    const Interface ui = BuildInterface();
    objects.buttons = ui.row;
    // The character sits low on the left, with room below for tiles under it.
    objects.troll = BuildTroll({.camera = camera.handle(),
                                .player = player.handle(),
                                .cameraSize = config.cameraSize,
                                .followOffset = {2.0f, 1.5f},
                                .intro = config.intro.value_or(runIntro),
                                .showHud =
                                    [hud = ui.hud](float seconds) {
                                        if (hud) {
                                            PanelFade::Show(*hud, seconds);
                                        }
                                    },
                                .hideHud =
                                    [hud = ui.hud](float seconds) {
                                        if (hud) {
                                            PanelFade::Hide(*hud, seconds);
                                        }
                                    }})
                        .troll;

    GameObject& input = GameObject::Create("Input");
    auto& inputManager = input.AddComponent<InputManager>();
    inputManager.jumpButton = ui.jump;
    inputManager.defenseToggle = ui.guard;
    if (config.autoplay.value_or(player::AutoplayEnabled())) {
        input.AddComponent<Autoplay>().careless = AutoplayCareless();
    }
    return objects;
}

}  // namespace scenes
