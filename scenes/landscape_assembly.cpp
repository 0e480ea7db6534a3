/*
 * Assembles a run's backdrop and its safe zone out of game objects, then wires their components
 * together so that they work on their own afterwards. The biome sceneries come first and are
 * registered with the landscape manager, followed by the ledge, the chest with its controls, the
 * idle hint and the cutscene. Links are handles that the callbacks look up when they fire, so a
 * destroyed object turns its part into a no-op. The chest and the timeline meet in one shared
 * condition: opening the chest marks it as met, which lets the timeline run past its jump back.
 */
#include "scenes/landscape_assembly.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/timeline.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "player/idle_check.h"
#include "player/jump_sequencer.h"
#include "ui/menu_art.h"
#include "world/camera_shake.h"
#include "world/landscape_manager.h"
#include "world/parallax_layer.h"
#include "world/safezone_chest_control.h"
#include "world/safezone_chest_timeline_condition.h"
#include "world/safezone_control.h"
#include "world/safezone_effect_handler.h"
#include "world/tier_dependent_layer.h"
#include "world/time_machine_track.h"
#include "world/world_content.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vec2;

// Sorting orders behind the tiles (0), far to near.
constexpr int kFarOrder = -30;
constexpr int kGlimmerOrder = -25;
constexpr int kMidOrder = -20;
constexpr int kHillOrder = -15;

// A strip of `sprite` repeated three times side by side, following the camera at `factor`.
GameObject& Strip(GameObject& parent, const std::string& name, const std::string& sprite,
                  float factor, float y, int order, const char* tag,
                  platform::Handle<GameObject> camera) {
    // The layer carries the parallax component and the pieces hang from it at local height 0, so
    // moving the layer moves the whole strip.
    GameObject& layer = GameObject::Create(name, &parent.transform());
    layer.transform().SetPosition({0.0f, y});
    const platform::Sprite* art = platform::Sprites::Load(sprite);
    // The width of one copy both spaces the pieces and is the parallax's repeat length, so the two
    // have to stay equal or the strip would show gaps. For a sprite 10 units wide the copies stand
    // at -10, 0 and 10 and are named with 0, 1 and 2. Without a sprite the length is 12.
    const float length = art != nullptr ? art->worldSize().x : 12.0f;
    for (int copy = -1; copy <= 1; ++copy) {
        GameObject& piece =
            GameObject::Create(name + " " + std::to_string(copy + 1), &layer.transform());
        piece.transform().SetLocalPosition({static_cast<float>(copy) * length, 0.0f});
        if (tag != nullptr) {
            piece.SetTag(tag);
        }
        piece.AddComponent<platform::SpriteRenderer>(art).SetSortingOrder(order);
    }
    auto& parallax = layer.AddComponent<world::ParallaxLayer>();
    parallax.parallaxFactor = factor;
    parallax.length = length;
    parallax.cameraObject = camera;
    return layer;
}

GameObject& BuildScenery(const std::string& biome, platform::Handle<GameObject> camera) {
    GameObject& scenery = GameObject::Create(biome);
    // The farther a layer lies, the closer its factor is to 1: at 0.85 the far strip keeps up with
    // most of the camera's movement and seems to drift slowly, while the middle strip at 0.6 slips
    // by faster.
    Strip(scenery, "Far", "bg_" + biome + "_far", 0.85f, 0.75f, kFarOrder, "TierOverride", camera);
    GameObject& glimmers = Strip(scenery, "Glimmers", "bg_" + biome + "_tier", 0.75f, 2.5f,
                                 kGlimmerOrder, nullptr, camera);
    glimmers.AddComponent<world::TierDependentLayer>().tierToEnable = world::TierLevel::Tier2;
    glimmers.SetActive(false);
    Strip(scenery, "Mid", "bg_" + biome + "_mid", 0.6f, 0.0f, kMidOrder, nullptr, camera);
    // Hidden from the start, so that building the sceneries of several biomes side by side shows
    // none of them yet.
    scenery.SetActive(false);
    return scenery;
}

platform::SpriteRenderer& Piece(GameObject& parent, const char* name, const char* sprite, Vec2 at,
                                int order) {
    // A null `sprite` gives a renderer without a picture. The callers that pass null keep a handle
    // to the returned renderer, through which the picture can be set later.
    GameObject& piece = GameObject::Create(name, &parent.transform());
    piece.transform().SetLocalPosition(at);
    auto& renderer = piece.AddComponent<platform::SpriteRenderer>(
        sprite != nullptr ? platform::Sprites::Load(sprite) : nullptr);
    renderer.SetSortingOrder(order);
    return renderer;
}

// The hint over an idle player in the safe zone, on its own canvas above the HUD.
platform::CanvasGroup& BuildHint() {
    platform::RectTransform& canvas = platform::CreateUiObject("Safezone Canvas", nullptr);
    canvas.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(5);
    platform::RectTransform& hint =
        ui::MenuArt::Box(canvas, "Chest Hint", {0.0f, 420.0f}, {900.0f, 120.0f});
    auto& group = hint.gameObject().AddComponent<platform::CanvasGroup>();
    // Starts invisible and takes no input. The hint lies on a canvas of its own, and if it blocked
    // raycasts it could swallow the tap meant for the chest.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    ui::MenuArt::Label(hint, "TAP THE CHEST", ui::MenuArt::kMedium,
                       platform::HorizontalAlign::Center, "cream");
    return group;
}

}  // namespace

LandscapeObjects BuildLandscape(const LandscapeDef& def) {
    LandscapeObjects built;
    GameObject* worldObject = def.world.Get();
    // The landscape manager has to join an existing object. Without one this returns before
    // anything is created, and the handles in the result stay empty.
    if (worldObject == nullptr) {
        return built;
    }
    auto& landscape = worldObject->AddComponent<world::LandscapeManager>();
    landscape.cameraObject = def.camera;

    GameObject& root = GameObject::Create("Scenery");
    built.scenery = root.handle();
    for (const auto& biome : world::WorldContent::Get().biomes) {
        GameObject& scenery = BuildScenery(biome->assetName, def.camera);
        scenery.transform().SetParent(&root.transform());
        // Kept in the order of the content's biome list, so entry i is the scenery of biome i.
        landscape.landscapeObjs.push_back(scenery.handle());
    }
    // Ground under the troll's intro, left of the first tile.
    for (int i = 1; i <= 7; ++i) {
        // Seven pieces one unit apart, at x = -1 to -7, on the tiles' own sorting order 0.
        platform::SpriteRenderer& ground =
            Piece(root, "Start Ledge", nullptr, {-static_cast<float>(i), 0.0f}, 0);
        landscape.startLedge.emplace_back(&ground);
    }

    GameObject& zone = GameObject::Create("Safezone");
    landscape.safezoneObj = zone.handle();
    auto& control = zone.AddComponent<world::SafezoneControl>();
    built.safezone = platform::Handle<world::SafezoneControl>(&control);
    control.biomeExit = platform::Handle<platform::SpriteRenderer>(
        &Piece(zone, "Exit Hill", nullptr, {-5.5f, -2.5f}, kHillOrder));
    control.biomeEntrance = platform::Handle<platform::SpriteRenderer>(
        &Piece(zone, "Entrance Hill", nullptr, {5.5f, -2.5f}, kHillOrder));
    control.showHud = def.showHud;
    control.hideHud = def.hideHud;
    control.setInputLock = def.setInputLock;
    control.showRewardPanel = def.showRewardPanel;

    // The chest stands on its own tile (placed when the zone is entered); its collider is
    // what a tap looks for.
    GameObject& chest = GameObject::Create("Chest", &zone.transform());
    chest.transform().SetLocalPosition({1.0f, 0.0f});
    built.chest = chest.handle();
    chest.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {1.4f, 1.4f}, .offset = {0.0f, 0.6f}, .isTrigger = true});
    GameObject& lid = GameObject::Create("Chest Body", &chest.transform());
    auto& chestArt = lid.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("chest"));
    chestArt.SetSortingOrder(3);
    // The shake sits on the body and not on the chest object, so the tap collider and the shard
    // are not part of what it is attached to.
    auto& wobble = lid.AddComponent<world::CameraShake>();
    wobble.duration = 0.35f;
    wobble.magnitudeX = 0.08f;
    wobble.magnitudeY = 0.04f;
    wobble.frequency = 2;
    platform::SpriteRenderer& shard = Piece(chest, "Shard", nullptr, {0.0f, 1.5f}, 4);
    control.fragmentIcon = platform::Handle<platform::SpriteRenderer>(&shard);

    auto& chestControl = chest.AddComponent<world::SafezoneChestControl>();
    // The chest control, the condition and the zone control refer to one another, so they all
    // exist before the first of these links is filled in.
    auto& condition = chest.AddComponent<world::SafezoneChestTimelineCondition>();
    condition.requiredLoopCount = def.requiredLoopCount;
    condition.safezoneChestControl = platform::Handle<world::SafezoneChestControl>(&chestControl);
    chestControl.timelineCondition =
        platform::Handle<world::SafezoneChestTimelineCondition>(&condition);
    chestControl.safezone = platform::Handle<world::SafezoneControl>(&control);
    control.chest = platform::Handle<world::SafezoneChestControl>(&chestControl);
    control.chestCondition = platform::Handle<world::SafezoneChestTimelineCondition>(&condition);

    const platform::Handle<world::SafezoneChestControl> chestHandle(&chestControl);
    const platform::Handle<platform::SpriteRenderer> artHandle(&chestArt);
    const platform::Handle<world::CameraShake> wobbleHandle(&wobble);
    const platform::Handle<platform::SpriteRenderer> shardHandle(&shard);
    chestControl.onChestInteraction = [chestHandle, artHandle, wobbleHandle, shardHandle] {
        if (world::SafezoneChestControl* box = chestHandle.Get()) {
            // Input goes off first, so a second tap cannot open the same chest again. The met
            // condition is what keeps the cutscene from jumping back to its chest marker.
            box->SetIsInteractable(false);
            box->SetChestTimelineConditionMet(true);
        }
        if (platform::SpriteRenderer* art = artHandle.Get()) {
            art->SetSprite(platform::Sprites::Load("chest:1"));
        }
        if (world::CameraShake* shake = wobbleHandle.Get()) {
            shake->Shake();
        }
        if (platform::SpriteRenderer* icon = shardHandle.Get()) {
            platform::Tween::MoveLocalY(icon->transform(), 2.4f, 0.6f)
                .SetEase(platform::Ease::OutBack);
        }
        audio::PlaySound("ChestOpen");
    };

    control.onVisitStart = [artHandle, shardHandle] {
        if (platform::SpriteRenderer* art = artHandle.Get()) {
            art->SetSprite(platform::Sprites::Load("chest"));
        }
        if (platform::SpriteRenderer* icon = shardHandle.Get()) {
            // The rise to 2.4 from an earlier opening may still be running and would carry the
            // shard off again, so it is killed before the shard returns to 1.5. This callback
            // restores the looks alone; the interactable flag and the condition are not touched
            // here.
            platform::Tweens::Kill(&icon->transform());
            icon->transform().SetLocalPosition({0.0f, 1.5f});
        }
    };

    // The hint plays while the player idles in the zone.
    platform::CanvasGroup& hint = BuildHint();
    const platform::Handle<platform::CanvasGroup> hintHandle(&hint);
    auto& effect = zone.AddComponent<world::SafezoneEffectHandler>();
    // The hint is for a chest that waits for a tap.
    effect.isIdle = [chestHandle] {
        const world::SafezoneChestControl* box = chestHandle.Get();
        // Opening the chest clears its interactable flag, so the hint is no longer wanted even if
        // the player stays idle. A destroyed chest counts the same way.
        return player::IdleCheck::IsIdle() && box != nullptr && box->isInteractable();
    };
    effect.play = [hintHandle] {
        if (platform::CanvasGroup* group = hintHandle.Get()) {
            // The tween starts from the current alpha, so the low end of the pulse is set first:
            // it swings between 0.3 and 1.0, 0.6 seconds each way, without end. The target given
            // to it is what lets `stop` find it again.
            group->SetAlpha(0.3f);
            platform::Tween::To([hintHandle] { return hintHandle ? hintHandle->alpha() : 0.0f; },
                                [hintHandle](float alpha) {
                                    if (platform::CanvasGroup* g = hintHandle.Get()) {
                                        g->SetAlpha(alpha);
                                    }
                                },
                                1.0f, 0.6f)
                .SetLoops(-1, platform::LoopType::Yoyo)
                .SetTarget(platform::Tweens::TargetOf(*group));
        }
    };
    effect.stop = [hintHandle] {
        if (platform::CanvasGroup* group = hintHandle.Get()) {
            // Killed before the alpha is cleared, as a pulse still running would light the hint up
            // again.
            platform::Tweens::Kill(group);
            group->SetAlpha(0.0f);
        }
    };

    // The cutscene: walk the player to the tile before the chest, then loop until it opens.
    auto& director = zone.AddComponent<platform::PlayableDirector>();
    // The plan in seconds: the walk starts at 0.9, the chest can be tapped from 3.8, the jump back
    // sits at 5.3 and the end at 5.6. One pass of the loop therefore takes 1.5 seconds, and once
    // the condition is met the last 0.3 play out.
    director.SetDuration(5.6);
    control.cutsceneDirector = platform::Handle<platform::PlayableDirector>(&director);
    platform::GameObject* player = def.player.Get();
    // Without a player the walker handle stays empty and the walking signal does nothing, while
    // the rest of the timeline is built as usual.
    player::JumpSequencer* walker =
        player != nullptr ? &player->AddComponent<player::JumpSequencer>() : nullptr;
    const platform::Handle<player::JumpSequencer> walkerHandle(walker);
    const platform::Handle<world::SafezoneControl> controlHandle(&control);
    auto& signals = director.AddTrack<platform::SignalTrack>("Safezone");
    // A jump buffered on arrival lands first (under a second at any speed).
    signals.AddSignal(0.9, [walkerHandle, controlHandle] {
        player::JumpSequencer* jumps = walkerHandle.Get();
        const world::SafezoneControl* zoneControl = controlHandle.Get();
        if (jumps != nullptr && zoneControl != nullptr) {
            // To the tile before the chest, from wherever the arrival left the player.
            const std::int32_t target = zoneControl->visit().start + zoneControl->chestStep - 1;
            // For a visit that starts at step 40 with the chest 5 steps in, the target is 44; a
            // player already at 41 makes 3 jumps. Counting from the current step takes in jumps
            // made on arrival, and a player on or past the target makes none.
            const std::int32_t count = target - core::GameManager::Session().step();
            jumps->jumpDelay = 0.15f;
            if (count > 0) {
                jumps->DoJump(count);
            }
        }
    });
    signals.AddSignal(3.8, [chestHandle] {
        if (world::SafezoneChestControl* box = chestHandle.Get()) {
            box->SetIsInteractable(true);
        }
    });
    auto& controlTrack = director.AddTrack<world::TimeMachineTrack>();
    // Placed at the time of the signal that makes the chest tappable, so a loop repeats the
    // waiting but not the walk at 0.9. If one of the two times moves, the other has to follow.
    controlTrack.AddMarker(3.8, 0.1, "chest");
    controlTrack.AddJumpToMarker(5.3, 0.05, "chest", world::TimeMachineCondition::ConditionalNotMet,
                                 platform::Handle<platform::Component>(&condition));
    return built;
}

}  // namespace scenes
