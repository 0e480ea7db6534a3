#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics_world.h"

namespace platform {

/// Setup of a `Rigidbody2D`: `AddComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0})`.
/// Angles are degrees counter-clockwise, angular speeds degrees per second.
struct RigidbodyDef {
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1.0f;
    Vec2 velocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool fixedRotation = false;
    /// Box2D puts a body that has come to rest to sleep; a sleeping body keeps its contacts.
    bool allowSleep = true;
    bool startAwake = true;
    /// Continuous collision against other dynamic bodies, for small fast objects.
    bool bullet = false;
};

/// A physics body for its object. Colliders on the object and on its descendants (down to the
/// next Rigidbody2D) become shapes of this body; a collider without a rigidbody above it is a
/// static body of its own.
///
/// Before every physics step a transform moved by game code is pushed into the body (a
/// teleport); after the step a dynamic or kinematic body's position and rotation are written
/// back into its transform. One world unit is one metre; gravity is `Physics2D::gravity()`.
///
/// Box2D makes no contacts between a kinematic body and a static one (nor between two kinematic
/// ones): a body that must sense static colliders is Dynamic with a gravity scale of 0.
///
/// While the component is disabled (or its object inactive) the body leaves the simulation; its
/// velocities are kept for when it returns.
class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(RigidbodyDef def = {});
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;

    BodyType bodyType() const;
    /// Changing the type ends the body's contacts (their exits are delivered) and lets them
    /// begin again under the new type.
    void SetBodyType(BodyType type);
    bool isKinematic() const { return bodyType() == BodyType::Kinematic; }

    float gravityScale() const;
    void SetGravityScale(float scale);
    /// Linear velocity, world units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    bool fixedRotation() const;
    void SetFixedRotation(bool fixed);

    /// Puts the body to sleep: it stops moving until woken by a contact, a force, a velocity or
    /// `WakeUp`.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    /// Moves the body to `position` during the next physics step by velocity, so that it pushes
    /// dynamic bodies in its way instead of jumping into them. Meant for kinematic bodies (which
    /// arrive exactly); a dynamic body stops where the solver lets it. Its velocity is unchanged.
    void MovePosition(Vec2 position);
    /// Rotates the body to `degrees` during the next step, as `MovePosition` does.
    void MoveRotation(float degrees);
    /// The body's position as simulated (the transform's until the body is created).
    Vec2 position() const;
    float rotation() const;

    /// A force in newtons at the centre of mass, acting during the next step.
    void AddForce(Vec2 force);
    /// An instant change of momentum (newton seconds) at the centre of mass.
    void AddImpulse(Vec2 impulse);
    /// Kilograms, from the colliders' areas and densities.
    float mass() const;

    /// True while the body takes part in the simulation (enabled, object active).
    bool isSimulated() const { return !body_.IsNull(); }

private:
    friend class PhysicsScene;

    RigidbodyDef def_;
    BodyId body_;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    int index_ = -1;
    bool pendingMove_ = false;
    bool badPoseReported_ = false;
    Vec2 moveTarget_;
};

}  // namespace platform
