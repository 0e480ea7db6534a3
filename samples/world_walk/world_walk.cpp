#include "samples/world_walk/world_walk.h"

#include "core/game_manager.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/scenes.h"
#include "platform/sprites.h"
#include "world/landscape.h"
#include "world/ld.h"
#include "world/run_world.h"
#include "world/world_content.h"

namespace samples {
namespace {

using namespace platform;

constexpr int kFramesPerStep = 2;

// Stands in for the player: advances the run's step and shows where it is.
class StepWalker final : public Component {
public:
    void Update() override {
        core::SessionData& session = core::GameManager::Session();
        if (!Finished() && ++frames_ % kFramesPerStep == 0) {
            session.AddStep(1);
        }
        if (const world::TileData* tile = world::LD::tiles.GetTile(session.step())) {
            transform().SetPosition(tile->tilePosition);
        }
    }

    // Two whole biomes walked: the walk ends inside the second biome's safe zone.
    static bool Finished() {
        return world::LD::biomeIndex >= 1 &&
               core::GameManager::Session().step() >= world::LD::safezoneStart() + 1;
    }

private:
    int frames_ = 0;
};

// The camera's height: the row of tiles sits a third of the way up the view, with its ground
// below and the sky above.
constexpr float kCameraHeight = 3.5f;

// Keeps the walker left of the middle of the view, at a fixed height.
class FollowWalker final : public Component {
public:
    Handle<GameObject> target;
    void LateUpdate() override {
        if (GameObject* walker = target.Get()) {
            transform().SetPosition({walker->transform().position().x + 1.5f, kCameraHeight});
        }
    }
};

// The scenery for the walk: the camera takes the tier's colour, and a shard on a post marks
// where the safe-zone scenery goes.
class WalkLandscape final : public Component, public world::Landscape {
public:
    Handle<GameObject> safezoneMarker;

    void UpdateLandscape() override {
        if (Camera* camera = Camera::main()) {
            camera->SetBackgroundColor(world::LD::tierConfig().camOverrideColor);
        }
    }
    void MoveSafezone() override {
        GameObject* marker = safezoneMarker.Get();
        if (marker == nullptr || !world::LD::biome) {
            return;
        }
        marker->transform().SetPosition(
            {static_cast<float>(world::LD::safezoneSpawnPoint()), 1.0f});
        if (auto* renderer = marker->GetComponent<SpriteRenderer>()) {
            renderer->SetSprite(Sprites::Load(world::LD::biome->fragmentSprite));
        }
        marker->SetActive(true);
    }
};

void BuildScene() {
    const world::BiomeLoadResult& content = world::WorldContent::Get();
    if (!content.ok()) {
        Logger::LogError("[WorldWalk] The biome assets did not load; nothing to walk.");
    }
    core::GameManager::Session().SetStep(0);

    GameObject& walker = GameObject::Create("Walker");
    walker.AddComponent<SpriteRenderer>(Sprites::Load("hero")).SetSortingOrder(5);
    walker.AddComponent<StepWalker>();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<FollowWalker>().target = walker.handle();
    cameraObject.transform().SetPosition({1.5f, kCameraHeight});

    GameObject& marker = GameObject::Create("Safezone");
    marker.AddComponent<SpriteRenderer>().SetSortingOrder(2);
    marker.transform().SetLocalScale({2.0f, 2.0f});
    marker.SetActive(false);

    const world::RunWorld run = world::BuildRunWorld({.content = &content});
    run.world->AddComponent<WalkLandscape>().safezoneMarker = marker.handle();
}

}  // namespace

void RegisterWorldWalkSample() {
    SceneManager::Register("WorldWalk", BuildScene);
}

}  // namespace samples
