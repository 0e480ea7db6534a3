/*
 * Forwards the static facade to the single `PhysicsScene` and turns shape ids back into
 * components. A fixed step first advances the scene and only then delivers the contacts, so
 * callbacks see transforms already written back. Queries share one path: synchronise if enabled,
 * build a filter from the layers and the trigger choice, ask the world, then map each result to
 * its collider.
 */
#include "platform/physics/physics_scene.h"
#include "platform/time.h"

namespace platform {
namespace {

PhysicsScene& Scene() {
    return PhysicsScene::Get();
}

// Shapes carry the address of their `Collider2D` as user data, put there when the scene attaches
// the collider. The cast holds for shapes but not for bodies, whose user data may point to a
// `Rigidbody2D`.
Collider2D* ColliderOf(std::uintptr_t userData) {
    return reinterpret_cast<Collider2D*>(userData);
}

// Keeps the order the world returned, which the single-result queries rely on when they take the
// first element.
std::vector<Collider2D*> Colliders(const std::vector<ShapeId>& shapes) {
    std::vector<Collider2D*> result;
    result.reserve(shapes.size());
    for (ShapeId shape : shapes) {
        result.push_back(ColliderOf(Scene().world().ShapeUserData(shape)));
    }
    return result;
}

}  // namespace

void Physics2D::FixedStep() {
    Step(Time::fixedDeltaTime());
    DeliverContacts();
}

void Physics2D::Step(float dt) {
    // A NaN `dt` fails this test as well and so only synchronises.
    if (dt > 0.0f) {
        Scene().Step(dt);
    } else {
        Scene().SyncTransforms();
    }
}

void Physics2D::DeliverContacts() {
    Scene().DeliverContacts();
}
void Physics2D::SyncTransforms() {
    Scene().SyncTransforms();
}

Vec2 Physics2D::gravity() {
    return Scene().world().gravity();
}
void Physics2D::SetGravity(Vec2 gravity) {
    Scene().world().SetGravity(gravity);
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    Scene().world().SetLayerCollision(layerA, layerB, collide);
}

bool Physics2D::GetLayerCollision(int layerA, int layerB) {
    return Scene().world().GetLayerCollision(layerA, layerB);
}

bool Physics2D::queriesHitTriggers() {
    return Scene().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    Scene().queriesHitTriggers = hit;
}
bool Physics2D::autoSyncTransforms() {
    return Scene().autoSyncTransforms;
}
void Physics2D::SetAutoSyncTransforms(bool sync) {
    Scene().autoSyncTransforms = sync;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask layers, QueryTriggers triggers) {
    PhysicsScene& scene = Scene();
    // Must precede the cast: transforms moved since the last step would otherwise be tested at
    // their old places.
    scene.PrepareQuery();
    const auto hit =
        scene.world().Raycast(origin, direction, distance, scene.Filter(layers, triggers));
    if (!hit) {
        return std::nullopt;
    }
    Collider2D* collider = ColliderOf(hit->userData);
    // An infinite ray has no length to take a fraction of, so it reports 0. A ray of length 10
    // that hits at distance 4 reports 0.4.
    const bool bounded = distance < kUnbounded;
    return RaycastHit2D{.collider = collider,
                        .rigidbody = collider->attachedRigidbody(),
                        .point = hit->point,
                        .normal = hit->normal,
                        .distance = hit->distance,
                        .fraction = bounded ? hit->fraction : 0.0f};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask layers,
                                     QueryTriggers triggers) {
    // The list comes nearest first, so its front is the answer; every overlap is still gathered to
    // find it.
    const auto all = OverlapCircleAll(center, radius, layers, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask layers,
                                                     QueryTriggers triggers) {
    PhysicsScene& scene = Scene();
    scene.PrepareQuery();
    std::vector<ShapeId> shapes;
    scene.world().OverlapCircle(center, radius, scene.Filter(layers, triggers), shapes);
    return Colliders(shapes);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layers, QueryTriggers triggers) {
    const auto all = OverlapPointAll(point, layers, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask layers,
                                                    QueryTriggers triggers) {
    PhysicsScene& scene = Scene();
    scene.PrepareQuery();
    std::vector<ShapeId> shapes;
    scene.world().OverlapPoint(point, scene.Filter(layers, triggers), shapes);
    return Colliders(shapes);
}

void Physics2D::InstallFrameStage() {
    // Never destroyed: a stage unregisters itself on destruction, which must not run after the
    // frame loop is gone at exit.
    static PhysicsStage* stage = new PhysicsStage();
    // A runtime reset empties the slots; this puts the stage back.
    FrameLoop::AddStage(FrameSlot::FixedStep, *stage);
}

void Physics2D::ResetForTests() {
    Scene().Reset();
}

PhysicsWorld& Physics2D::world() {
    return Scene().world();
}

}  // namespace platform
