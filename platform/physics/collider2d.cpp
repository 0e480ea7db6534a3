/*
 * Ties a collider's life to the physics scene: enabling registers it, disabling or destroying
 * takes it out. The size, radius and offset setters only store a value, which the scene reads
 * again through `LocalShape()` at its next synchronisation, whereas a trigger change goes to the
 * scene at once.
 */
#include "platform/physics/physics_scene.h"

namespace platform {

Collider2D::Collider2D(Vec2 offset, bool isTrigger, ColliderMaterial material)
    : offset_(offset), isTrigger_(isTrigger), material_(material) {}

// `Unregister` returns early for a collider that is no longer registered, so a call after
// `OnDisable` changes nothing.
Collider2D::~Collider2D() {
    PhysicsScene::Get().Unregister(*this);
}

void Collider2D::OnEnable() {
    PhysicsScene::Get().Register(*this);
}
void Collider2D::OnDisable() {
    PhysicsScene::Get().Unregister(*this);
}

void Collider2D::SetTrigger(bool isTrigger) {
    if (isTrigger != isTrigger_) {
        PhysicsScene::Get().SetTrigger(*this, isTrigger);
    }
}

// Geometry changes reach the world at the next synchronisation, with scale changes.
void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
}

// Tests the shape as last pushed, without synchronising first, so later moves don't count yet.
bool Collider2D::OverlapPoint(Vec2 point) const {
    return PhysicsScene::Get().world().ContainsPoint(shape_, point);
}

BoxCollider2D::BoxCollider2D(BoxColliderDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), size_(def.size) {}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
}

ShapeDef BoxCollider2D::LocalShape() const {
    return {.type = ShapeType::Box, .size = size_, .offset = offset()};
}

CircleCollider2D::CircleCollider2D(CircleColliderDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), radius_(def.radius) {}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
}

ShapeDef CircleCollider2D::LocalShape() const {
    return {.type = ShapeType::Circle, .radius = radius_, .offset = offset()};
}

}  // namespace platform
