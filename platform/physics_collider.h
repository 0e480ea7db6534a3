#pragma once

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics_world.h"

namespace platform {

class Rigidbody2D;

/// The surface shared by every collider setup.
struct ColliderMaterial {
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;
};

/// A shape on its object's layer (`GameObject::layer()`). It belongs to the nearest enabled
/// `Rigidbody2D` on its object or an ancestor (`attachedRigidbody`), or else to a static body
/// of its own that follows the transform. The body is chosen when the collider or a rigidbody
/// above it is enabled or disabled; reparenting the collider later keeps its body until then.
///
/// Contacts, delivered after each physics step to every active and enabled component of the
/// collider's object and, when the body is on an ancestor, of the rigidbody's object:
/// `OnTriggerEnter2D/Exit2D` when either collider is a trigger, `OnCollisionEnter2D/Exit2D`
/// (touching) between two solid ones; `other` is the collider on the far side. A trigger senses
/// and never pushes.
///
/// When a touching collider is disabled or its object deactivated, the exit is delivered at the
/// next delivery like any other (so the components of a deactivated object hear nothing, while
/// the far side does). When a collider is destroyed (or its object), no exit is delivered to
/// either side: the destroyed collider could not be named. An object destroyed during a
/// delivery receives nothing more in it.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    void OnEnable() final;
    void OnDisable() final;

    bool isTrigger() const { return isTrigger_; }
    /// Switching ends the collider's contacts (exits of the old kind are delivered) and lets
    /// them begin again as the new kind.
    void SetTrigger(bool isTrigger);
    /// Centre of the shape in the object's local space (scaled with it).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const ColliderMaterial& material() const { return material_; }

    /// The rigidbody whose body carries this collider, or nullptr for a static collider (and
    /// while disabled).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// Whether `point` (world) lies inside the shape as last synchronised.
    bool OverlapPoint(Vec2 point) const;
    /// True while enabled and part of the simulation.
    bool isSimulated() const { return !shape_.IsNull(); }

protected:
    Collider2D(Vec2 offset, bool isTrigger, ColliderMaterial material);
    /// The shape in the object's local space, before scaling: type, size or radius, offset.
    virtual ShapeDef LocalShape() const = 0;

private:
    friend class PhysicsScene;

    Vec2 offset_;
    bool isTrigger_ = false;
    ColliderMaterial material_;
    ShapeId shape_;
    BodyId ownBody_;  // the static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    ShapeDef synced_;  // geometry last given to the world
    int layer_ = 0;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    int index_ = -1;
    bool badPoseReported_ = false;
};

/// Setup of a `BoxCollider2D`.
struct BoxColliderDef {
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
    bool isTrigger = false;
    ColliderMaterial material;
};

/// A rectangle of `size` (local units, scaled with the object) centred at `offset`.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(BoxColliderDef def = {});
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

private:
    ShapeDef LocalShape() const override;
    Vec2 size_;
};

/// Setup of a `CircleCollider2D`.
struct CircleColliderDef {
    float radius = 0.5f;
    Vec2 offset;
    bool isTrigger = false;
    ColliderMaterial material;
};

/// A circle of `radius` (scaled by the larger of the object's scales) centred at `offset`.
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(CircleColliderDef def = {});
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    ShapeDef LocalShape() const override;
    float radius_;
};

}  // namespace platform
