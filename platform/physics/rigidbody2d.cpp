/*
 * Forwards a component's calls to the shared physics world, using def_ as the stored setup and
 * body_ as the handle of the live body. Setters write both, and because the world ignores a null
 * id, a value set without a body waits in def_. Getters of simulated state ask the world while a
 * body exists and otherwise fall back to def_ or the transform.
 */
#include "platform/physics/physics_scene.h"

namespace platform {
namespace {

PhysicsWorld& World() {
    return PhysicsScene::Get().world();
}

}  // namespace

Rigidbody2D::Rigidbody2D(RigidbodyDef def) : def_(def) {}

// Runs whether or not OnDisable came first, so Unregister has to accept a component that is
// already unregistered.
Rigidbody2D::~Rigidbody2D() {
    PhysicsScene::Get().Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsScene::Get().Register(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsScene::Get().Unregister(*this);
}

BodyType Rigidbody2D::bodyType() const {
    return def_.type;
}
void Rigidbody2D::SetBodyType(BodyType type) {
    PhysicsScene::Get().SetBodyType(*this, type);
}

float Rigidbody2D::gravityScale() const {
    return isSimulated() ? World().GravityScale(body_) : def_.gravityScale;
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    World().SetGravityScale(body_, scale);
}

// The solver changes the velocity during steps, so def_ holds only a starting value while a body
// exists.
Vec2 Rigidbody2D::velocity() const {
    return isSimulated() ? World().LinearVelocity(body_) : def_.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    def_.velocity = velocity;
    World().SetLinearVelocity(body_, velocity);
}

float Rigidbody2D::angularVelocity() const {
    return isSimulated() ? World().AngularVelocity(body_) : def_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    World().SetAngularVelocity(body_, degreesPerSecond);
}

bool Rigidbody2D::fixedRotation() const {
    return def_.fixedRotation;
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    def_.fixedRotation = fixed;
    World().SetFixedRotation(body_, fixed);
}

void Rigidbody2D::Sleep() {
    // startAwake doubles as the sleep state while there is no body, which is what IsAwake then
    // returns.
    def_.startAwake = false;
    World().SetAwake(body_, false);
}

void Rigidbody2D::WakeUp() {
    def_.startAwake = true;
    World().SetAwake(body_, true);
}

bool Rigidbody2D::IsAwake() const {
    return isSimulated() ? World().IsAwake(body_) : def_.startAwake;
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Without a body there is nothing to sweep, so the transform jumps at once.
    if (!isSimulated()) {
        transform().SetPosition(position);
        return;
    }
    // Only records the request; another call before it is consumed replaces the target.
    pendingMove_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!isSimulated()) {
        transform().SetRotation(degrees);
        return;
    }
    // Keeps an earlier MovePosition: with the body at (1, 0) and a pending target of (3, 0), the
    // target stays (3, 0). Using the current position would cancel that move.
    const Vec2 target = pendingMove_ ? moveTarget_ : World().Position(body_);
    World().MoveTo(body_, target, degrees);
    // The position part of the move is folded into the same request at the next step.
    pendingMove_ = true;
    moveTarget_ = target;
}

Vec2 Rigidbody2D::position() const {
    return isSimulated() ? World().Position(body_) : transform().position();
}

float Rigidbody2D::rotation() const {
    return isSimulated() ? World().Rotation(body_) : transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Nothing is stored in def_, so a force given without a body is lost.
    World().AddForce(body_, force);
}
void Rigidbody2D::AddImpulse(Vec2 impulse) {
    World().AddImpulse(body_, impulse);
}
float Rigidbody2D::mass() const {
    return World().Mass(body_);
}

}  // namespace platform
