#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/physics_layer_mask.h"

namespace platform {

/// How a body moves. Box2D makes contacts only when at least one of the two bodies is Dynamic:
/// a kinematic body never touches a static one (nor another kinematic one). A body that must
/// sense static colliders (an eraser sweeping behind the player, a probe) is therefore Dynamic
/// with a gravity scale of 0.
enum class BodyType { Static, Kinematic, Dynamic };

/// A body of a `PhysicsWorld`: an index plus a generation, so that an id kept after its body
/// was destroyed is recognised as stale instead of reaching another body.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a body
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

/// A shape (fixture) of a `PhysicsWorld`, with the same stale-id guarantee as `BodyId`.
struct ShapeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ShapeId&) const = default;
};

/// Setup of a body. Angles are degrees counter-clockwise, angular speeds degrees per second,
/// lengths metres (one world unit).
struct BodyDef {
    BodyType type = BodyType::Static;
    Vec2 position;
    float rotation = 0.0f;
    Vec2 linearVelocity;
    float angularVelocity = 0.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool fixedRotation = false;
    bool awake = true;
    bool allowSleep = true;
    /// Continuous collision against other dynamic bodies, for fast small objects.
    bool bullet = false;
    std::uintptr_t userData = 0;
};

enum class ShapeType { Box, Circle };

/// Setup of a shape attached to a body, placed in the body's frame.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    /// Full width and height of a box.
    Vec2 size{1.0f, 1.0f};
    /// Radius of a circle.
    float radius = 0.5f;
    /// Centre of the shape in the body's frame.
    Vec2 offset;
    /// Rotation of a box in the body's frame, degrees.
    float rotation = 0.0f;
    /// A trigger senses overlaps and never pushes anything.
    bool isTrigger = false;
    /// Object layer, [0, 31]; the world's layer matrix decides which layers meet.
    int layer = 0;
    float density = 1.0f;
    float friction = 0.4f;
    float restitution = 0.0f;
    std::uintptr_t userData = 0;
};

/// What began or ended between two shapes during a step. Trigger events involve at least one
/// trigger shape; collision events are between two solid shapes and mean "touching".
enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

/// One contact change. The user data are copied from the shape definitions when the event is
/// recorded, so they stay readable after a shape is destroyed. An exit keeps the kind of its
/// enter, even when a shape changed from solid to trigger in between.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ShapeId a;
    ShapeId b;
    std::uintptr_t userDataA = 0;
    std::uintptr_t userDataB = 0;
};

/// Which shapes a query sees.
struct QueryFilter {
    LayerMask layers = LayerMask::All();
    bool includeTriggers = true;
};

/// The nearest shape along a ray.
struct RayHit {
    ShapeId shape;
    std::uintptr_t userData = 0;
    Vec2 point;
    /// Unit normal of the surface hit; against the ray for a ray starting inside a shape.
    Vec2 normal;
    /// World units from the origin to `point`.
    float distance = 0.0f;
    /// `distance` over the ray's length, in [0, 1].
    float fraction = 0.0f;
};

/// A Box2D world behind opaque ids. Only platform code uses it directly; game code goes through
/// the components and `Physics2D` of "platform/physics.h".
///
/// Contacts: `Step` records every begin and end of touching (collision) and of overlap (trigger)
/// into a buffer, in the order Box2D reports them; nothing is called back during the step.
/// Destroying a shape or body, changing a body's type, a shape's trigger flag or its layer ends
/// its contacts, and those exits land in the same buffer at once (or during the next step, for
/// layer changes). Take the buffer with `TakeContacts`.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 gravity() const;
    /// Solver iterations per step (Box2D's defaults are 8 and 3).
    void SetIterations(int velocityIterations, int positionIterations);

    /// Advances the simulation by `dt` seconds. A `dt` of 0 or less does nothing.
    void Step(float dt);

    // Bodies. Calls with a stale or null id do nothing and return neutral values.
    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId body);  // with its shapes
    bool IsValid(BodyId body) const;
    std::size_t BodyCount() const;

    Vec2 Position(BodyId body) const;
    float Rotation(BodyId body) const;
    /// Places a body at once (a teleport): no sweep, velocities kept.
    void SetTransform(BodyId body, Vec2 position, float rotation);
    /// Moves a body to `position` (and `rotation`) during the next step by giving it the
    /// velocity that gets it there, so that it pushes dynamic bodies in its way instead of
    /// jumping into them; its own velocities are restored after that step.
    void MoveTo(BodyId body, Vec2 position, std::optional<float> rotation = std::nullopt);

    BodyType Type(BodyId body) const;
    void SetType(BodyId body, BodyType type);
    Vec2 LinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, Vec2 velocity);
    float AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    float GravityScale(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    bool FixedRotation(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixed);
    bool IsAwake(BodyId body) const;
    void SetAwake(BodyId body, bool awake);
    void SetSleepingAllowed(BodyId body, bool allowed);
    float Mass(BodyId body) const;
    /// A force in newtons at the centre of mass, applied during the next step.
    void AddForce(BodyId body, Vec2 force);
    /// An instant change of momentum (newton seconds) at the centre of mass.
    void AddImpulse(BodyId body, Vec2 impulse);
    std::uintptr_t BodyUserData(BodyId body) const;

    // Shapes.
    ShapeId CreateShape(BodyId body, const ShapeDef& def);
    void DestroyShape(ShapeId shape);
    bool IsValid(ShapeId shape) const;
    std::size_t ShapeCount() const;
    BodyId ShapeBody(ShapeId shape) const;
    std::uintptr_t ShapeUserData(ShapeId shape) const;
    bool IsTrigger(ShapeId shape) const;
    /// Ends the shape's contacts (exits are recorded) and lets new ones begin as the new kind.
    void SetTrigger(ShapeId shape, bool isTrigger);
    int Layer(ShapeId shape) const;
    void SetLayer(ShapeId shape, int layer);
    /// Replaces size, radius, offset and rotation, keeping the shape's id, flags and layer.
    void SetGeometry(ShapeId shape, const ShapeDef& geometry);
    /// Whether the world point lies inside the shape.
    bool ContainsPoint(ShapeId shape, Vec2 point) const;

    /// Which layers meet. Every pair meets by default; the matrix is symmetric.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    void ResetLayerCollisions();

    /// Contact changes recorded since the last `TakeContacts`, oldest first.
    std::span<const ContactEvent> Contacts() const;
    /// Appends the recorded contact changes to `out` and clears the buffer.
    void TakeContacts(std::vector<ContactEvent>& out);
    /// Number of shape pairs currently touching or overlapping.
    std::size_t TouchingCount() const;

    /// The nearest shape along the ray from `origin` in `direction` (normalised here) for at
    /// most `distance` units. A ray starting inside a shape hits it at distance 0. A zero
    /// direction or a negative distance hits nothing.
    std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                  QueryFilter filter = {}) const;
    /// Every shape overlapping the circle, nearest first (distance from `center` to the shape,
    /// 0 for shapes holding it), ties in creation order. Appends to `out`, returns the count.
    std::size_t OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                              std::vector<ShapeId>& out) const;
    /// Every shape holding `point`, in creation order. Appends to `out`, returns the count.
    std::size_t OverlapPoint(Vec2 point, QueryFilter filter, std::vector<ShapeId>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
