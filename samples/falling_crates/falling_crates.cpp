/*
 * Builds a small physics scene from code: a camera, a static floor, and a component that drops
 * bodies onto it. The builder runs under the registered scene name, and from then on the Dropper's
 * routine adds the bodies one at a time.
 */
#include "samples/falling_crates/falling_crates.h"

#include "platform/cameras.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/routines.h"
#include "platform/scenes.h"
#include "platform/sprites.h"

namespace samples {
namespace {

using namespace platform;

constexpr float kFloorY = -8.0f;
constexpr int kFloorTiles = 12;
constexpr int kMaxBodies = 40;

void MakeCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    camera.SetBackgroundColor(Color{0.36f, 0.55f, 0.75f, 1.0f});
}

// The floor is one static box under a row of ground tiles; each tile is only a picture.
void MakeFloor() {
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, kFloorY});
    // The floor object sits at y -8 and the half-unit offset lifts its box, so the bodies land at
    // y -7.
    floor.AddComponent<BoxCollider2D>(
        BoxColliderDef{.size = {static_cast<float>(kFloorTiles), 1.0f}, .offset = {0.0f, 0.5f}});
    for (int i = 0; i < kFloorTiles; ++i) {
        GameObject& tile = GameObject::Create("Ground", &floor.transform());
        // Centres the row on the floor object: with 12 tiles the first is at x -5.5 and the last
        // at 5.5.
        tile.transform().SetLocalPosition({i - kFloorTiles / 2.0f + 0.5f, 0.0f});
        tile.AddComponent<SpriteRenderer>(Sprites::Load("ground"));
    }
}

void DropBody(int index) {
    // Two crates, then a ball: indexes 0 and 1 are crates, 2 is a ball, 3 is a crate again.
    const bool crate = index % 3 != 2;
    GameObject& body = GameObject::Create(crate ? "Crate" : "Ball");
    // A body one unit wide reaches x 5 at most when it appears, inside the floor's edge at 6.
    body.transform().SetPosition({Random::Range(-4.5f, 4.5f), 9.0f + Random::Range(0.0f, 2.0f)});
    body.AddComponent<Rigidbody2D>(RigidbodyDef{.fixedRotation = true});
    if (crate) {
        body.AddComponent<BoxCollider2D>(
            BoxColliderDef{.size = {1.0f, 1.0f}, .offset = {0.0f, 0.5f}});
    } else {
        body.AddComponent<CircleCollider2D>(
            CircleColliderDef{.radius = 0.5f, .offset = {0.0f, 0.5f}});
    }
    auto& sprite = body.AddComponent<SpriteRenderer>(Sprites::Load(crate ? "crate" : "ball"));
    // Later bodies draw over earlier ones.
    sprite.SetSortingOrder(index);
}

// Keeps dropping one body a second until the floor holds enough to look busy.
class Dropper final : public Component {
public:
    void Start() override { StartRoutine(DropEverySecond()); }

private:
    Routine DropEverySecond() {
        for (int i = 0; i < kMaxBodies; ++i) {
            DropBody(i);
            // The wait follows the drop, so the first body falls at once and the fortieth about 39
            // seconds later.
            co_await WaitForSeconds{1.0f};
        }
    }
};

void BuildScene() {
    MakeCamera();
    MakeFloor();
    GameObject::Create("Dropper").AddComponent<Dropper>();
}

}  // namespace

void RegisterFallingCratesSample() {
    SceneManager::Register("FallingCrates", BuildScene);
}

}  // namespace samples
