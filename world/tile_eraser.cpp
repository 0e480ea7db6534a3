#include "world/tile_eraser.h"

#include "core/game_manager.h"
#include "platform/physics.h"

namespace world {
namespace {
constexpr float kSweepLength = 16.0f;
}

void TileEraser::Update() {
    Follow(core::GameManager::Session().step());
}

void TileEraser::Follow(std::int32_t step) {
    const platform::Vec2 at = transform().position();
    transform().SetPosition({static_cast<float>(step) - distanceBehind, at.y});
}

platform::GameObject& CreateTileEraser(float distanceBehind) {
    platform::GameObject& object = platform::GameObject::Create("Eraser");
    object.SetTag("Eraser");
    object.transform().SetPosition({-distanceBehind, 0.0f});
    object.AddComponent<platform::Rigidbody2D>(platform::RigidbodyDef{
        .type = platform::BodyType::Dynamic, .gravityScale = 0.0f, .fixedRotation = true});
    // Tall enough for every height the elevation walk can produce, and reaching far back so
    // that a step that jumps ahead by several tiles still sweeps every tile it passed.
    object.AddComponent<platform::BoxCollider2D>(platform::BoxColliderDef{
        .size = {kSweepLength, 24.0f}, .offset = {-kSweepLength / 2.0f, 0.0f}, .isTrigger = true});
    auto& eraser = object.AddComponent<TileEraser>();
    eraser.distanceBehind = distanceBehind;
    return object;
}

}  // namespace world
