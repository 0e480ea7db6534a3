/*
 * Dresses the scene for the biome and tier held in LD. UpdateLandscape runs the three refresh
 * steps at a biome change: backgrounds, camera colour, safe-zone sprites. MoveSafezone comes
 * separately, later in the biome, and places the single zone object that Awake looked up and hid.
 * Missing objects, sprites or biomes make a step do less instead of failing.
 */
#include "world/landscape_manager.h"

#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "world/ld.h"
#include "world/safezone_control.h"
#include "world/tier_dependent_layer.h"

namespace world {
namespace {

// An empty name means no sprite, so nothing is loaded and the renderer is cleared.
const platform::Sprite* SpriteOrNone(const std::string& name) {
    return name.empty() ? nullptr : platform::Sprites::Load(name);
}

}  // namespace

void LandscapeManager::Awake() {
    if (platform::GameObject* zone = safezoneObj.Get()) {
        safezoneCtl_ = platform::Handle<SafezoneControl>(zone->GetComponent<SafezoneControl>());
        // Hidden until the first MoveSafezone, which has a place for it.
        zone->SetActive(false);
    }
}

SafezoneControl* LandscapeManager::safezoneCtl() const {
    return safezoneCtl_.Get();
}

void LandscapeManager::UpdateLandscape() {
    UpdateBackgrounds();
    UpdateCamColor();
    UpdateSafezoneHillsides();
}

bool LandscapeManager::UpdateBackgrounds() {
    // Everything is hidden before the search, so the previous biome's scenery goes away even when
    // the new biome has none.
    for (const auto& scenery : landscapeObjs) {
        if (platform::GameObject* object = scenery.Get()) {
            object->SetActive(false);
        }
    }
    if (!LD::biome) {
        return false;
    }
    platform::GameObject* shown = nullptr;
    for (const auto& scenery : landscapeObjs) {
        platform::GameObject* object = scenery.Get();
        if (object != nullptr && object->name() == LD::biome->assetName) {
            shown = object;
            break;
        }
    }
    // Done before the check for missing scenery, so the ledge gets its ground sprite either way.
    if (!LD::biome->tileSpriteList.empty()) {
        const platform::Sprite* ground = SpriteOrNone(LD::biome->tileSpriteList.front());
        for (const auto& piece : startLedge) {
            if (platform::SpriteRenderer* renderer = piece.Get()) {
                renderer->SetSprite(ground);
            }
        }
    }
    if (shown == nullptr) {
        platform::Logger::LogWarning("[Landscape] No scenery is named \"" + LD::biome->assetName +
                                     "\".");
        return false;
    }
    shown->SetActive(true);
    const TierConfiguration& tier = LD::tierConfig();
    for (platform::SpriteRenderer* renderer :
         shown->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        if (renderer->gameObject().CompareTag("TierOverride")) {
            renderer->SetColor(tier.backgroundOverrideColor);
        }
    }
    for (TierDependentLayer* layer : shown->GetComponentsInChildren<TierDependentLayer>(true)) {
        layer->TryEnableLayer(LD::currentTier, tier.tierDependentLayerColor);
    }
    return true;
}

void LandscapeManager::UpdateCamColor() {
    platform::Camera* camera = nullptr;
    // The main camera stands in only when the object is missing; an object without a Camera leaves
    // the colour unchanged.
    if (platform::GameObject* object = cameraObject.Get()) {
        camera = object->GetComponent<platform::Camera>();
    } else {
        camera = platform::Camera::main();
    }
    // Testing the biome first keeps tierConfig from logging its error and answering the default
    // configuration.
    if (camera != nullptr && LD::biome) {
        camera->SetBackgroundColor(LD::tierConfig().camOverrideColor);
    }
}

void LandscapeManager::UpdateSafezoneHillsides() {
    SafezoneControl* zone = safezoneCtl();
    if (zone == nullptr || !LD::biome) {
        return;
    }
    if (platform::SpriteRenderer* exit = zone->biomeExit.Get()) {
        exit->SetSprite(SpriteOrNone(LD::biome->exitSprite));
    }
    if (platform::SpriteRenderer* entrance = zone->biomeEntrance.Get()) {
        entrance->SetSprite(SpriteOrNone(LD::biome->entranceSprite));
    }
}

void LandscapeManager::MoveSafezone() {
    platform::GameObject* zone = safezoneObj.Get();
    if (zone == nullptr) {
        return;
    }
    // The middle of the zone: with biomeStart 0 and size 50 the biome ends at 50, the zone covers
    // 51 to 59, and x is 55.
    const float x = static_cast<float>(LD::safezoneSpawnPoint());
    // The current height is the last resort, kept when neither the zone's first tile nor the last
    // spawned tile is registered.
    float y = zone->transform().position().y;
    // The zone's tiles stand at one height; the scenery sits on them.
    if (const TileData* tile = LD::tiles.GetTile(LD::safezoneStart())) {
        y = tile->GetPosition().y;
    } else if (const TileData* last = LD::tiles.GetTile(LD::spawnCount - 1)) {
        y = last->GetPosition().y;
    }
    zone->transform().SetPosition({x, y});
    if (SafezoneControl* control = safezoneCtl()) {
        if (platform::SpriteRenderer* icon = control->fragmentIcon.Get(); icon && LD::biome) {
            icon->SetSprite(SpriteOrNone(LD::biome->fragmentSprite));
        }
        control->RecordVisit();
    }
    // Shown only after the move, so the zone never appears at its old place on its first use.
    zone->SetActive(true);
}

}  // namespace world
