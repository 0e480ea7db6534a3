#pragma once

#include <memory>
#include <vector>

#include "platform/physics.h"

namespace platform {

/// The registry behind the physics components: the world, every enabled rigidbody and collider,
/// transform synchronisation and contact delivery. Internal to the physics module.
class PhysicsScene {
public:
    /// The one scene. It is never destroyed, so that components torn down at exit can still
    /// unregister.
    static PhysicsScene& Get();

    PhysicsWorld& world() { return *world_; }

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    /// Rebuilds the collider's shape (after a trigger switch) and collects the resulting exits.
    void SetTrigger(Collider2D& collider, bool isTrigger);
    void SetBodyType(Rigidbody2D& body, BodyType type);

    void SyncTransforms();
    void Step(float dt);
    void DeliverContacts();
    /// Copies the world's recorded contact changes into the pending list, as handles, while the
    /// colliders they name are still alive.
    void CollectContacts();

    bool queriesHitTriggers = true;
    bool delivering = false;
    bool autoSyncTransforms = true;
    QueryFilter Filter(LayerMask layers, QueryTriggers triggers) const;
    /// Synchronises first when `autoSyncTransforms` is on.
    void PrepareQuery();

    void Reset();

private:
    struct PendingContact {
        ContactKind kind;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        // The objects of the rigidbodies carrying a and b when those are not the colliders' own
        // objects, taken when the contact changed: a collider that has since left its body
        // still reports to the body's object.
        Handle<GameObject> bodyA;
        Handle<GameObject> bodyB;
    };

    PhysicsScene();
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    /// The nearest simulated rigidbody on the collider's object or its ancestors.
    static Rigidbody2D* Resolve(const Collider2D& collider);
    static ShapeDef Geometry(const Collider2D& collider, const Rigidbody2D* body);
    void Deliver(ContactKind kind, Collider2D& self, Collider2D& other,
                 const Handle<GameObject>& selfBody);
    static Handle<GameObject> BodyObjectOf(const Collider2D& collider);
    template <class T>
    static bool SanePose(T& owner, Vec2 position, float rotation);
    template <class T>
    static void RemoveAt(std::vector<T*>& list, int& index);

    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<PendingContact> pending_;
    std::vector<PendingContact> delivering_;
    std::vector<ContactEvent> scratch_;
};

}  // namespace platform
