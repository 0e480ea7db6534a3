/*
 * Keeps components and the Box2D world in step. Registering a rigidbody or collider creates its
 * body or shape, and `SyncTransforms` later pushes what game code changed, found by comparing with
 * the `synced` values saved at the last exchange. `Step` synchronises, applies pending moves,
 * advances the world, writes awake bodies back to their transforms and collects contacts. Contacts
 * wait in `pending_` as handles until `DeliverContacts` calls the components, so no callback runs
 * inside a world step.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

Vec2 Scale(Vec2 v, Vec2 s) {
    return {v.x * s.x, v.y * s.y};
}

bool SameGeometry(const ShapeDef& a, const ShapeDef& b) {
    return a.type == b.type && a.size == b.size && a.radius == b.radius && a.offset == b.offset &&
           a.rotation == b.rotation;
}

// Pose comes from the transform and motion from the definition, so a body that was unregistered
// resumes with the velocity saved in `def`.
BodyDef ToBodyDef(const RigidbodyDef& def, const Transform& transform, const Rigidbody2D& owner) {
    return {.type = def.type,
            .position = transform.position(),
            .rotation = transform.rotation(),
            .linearVelocity = def.velocity,
            .angularVelocity = def.angularVelocity,
            .gravityScale = def.gravityScale,
            .linearDamping = def.linearDamping,
            .angularDamping = def.angularDamping,
            .fixedRotation = def.fixedRotation,
            .awake = def.startAwake,
            .allowSleep = def.allowSleep,
            .bullet = def.bullet,
            .userData = reinterpret_cast<std::uintptr_t>(&owner)};
}

}  // namespace

// Never destroyed, so components torn down late at exit can still unregister.
PhysicsScene& PhysicsScene::Get() {
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

// A transform holding NaN or infinity is left out of the world (which would be poisoned by it)
// until it is sane again; the first time is reported.
template <class T>
bool PhysicsScene::SanePose(T& owner, Vec2 position, float rotation) {
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(rotation)) {
        // A finite pose that gets here re-arms the warning, so a later bad one is reported again.
        owner.badPoseReported_ = false;
        return true;
    }
    if (!owner.badPoseReported_) {
        owner.badPoseReported_ = true;
        Logger::LogWarning("[Physics] '" + owner.gameObject().name() +
                           "' has a non-finite position or rotation; its body stays where it was.");
    }
    return false;
}

// `index` refers to the removed element's own `index_`, where -1 means not listed. Removing slot 1
// of 4 moves the element from slot 3 into slot 1 and tells it so.
template <class T>
void PhysicsScene::RemoveAt(std::vector<T*>& list, int& index) {
    if (index < 0) {
        return;
    }
    // Swap-remove keeps removal O(1); the moved element learns its new index.
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->index_ = index;
    list.pop_back();
    // Must come last: when the removed element is itself the last one, the assignment through
    // `last` has just written to this same field.
    index = -1;
}

PhysicsScene::PhysicsScene() : world_(std::make_unique<PhysicsWorld>(kDefaultGravity)) {}

// The nearest simulated rigidbody wins, starting at the collider's own object and going up through
// its parents. Bodies that are not simulated are passed over, and nullptr means the collider needs
// a static body of its own.
Rigidbody2D* PhysicsScene::Resolve(const Collider2D& collider) {
    for (const Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        for (Rigidbody2D* body : at->gameObject().GetComponents<Rigidbody2D>()) {
            if (body->isSimulated()) {
                return body;
            }
        }
    }
    return nullptr;
}

ShapeDef PhysicsScene::Geometry(const Collider2D& collider, const Rigidbody2D* body) {
    ShapeDef shape = collider.LocalShape();
    const Transform& own = collider.transform();
    const Vec2 scale = own.lossyScale();
    // The offset is carried from the collider's space up to the body's object through the local
    // transforms, so that a collider fixed to its body reads the same values every step.
    Vec2 offset = shape.offset;
    float rotation = 0.0f;
    const Transform* bodyTransform = body != nullptr ? &body->transform() : &own;
    for (const Transform* at = &own; at != bodyTransform && at != nullptr; at = at->parent()) {
        // Each level applies scale, then rotation, then position. An offset of (1, 0) on an
        // unrotated child at (2, 0) with scale (2, 1) becomes (4, 0) in its parent's space; a body
        // scale of (3, 1) then makes it (12, 0).
        offset = at->localPosition() + Scale(offset, at->localScale()).Rotated(at->localRotation());
        rotation += at->localRotation();
    }
    shape.offset = Scale(offset, bodyTransform->lossyScale());
    shape.rotation = rotation;
    if (shape.type == ShapeType::Box) {
        // A mirrored (negative) scale must not give a negative size.
        shape.size = {std::abs(shape.size.x * scale.x), std::abs(shape.size.y * scale.y)};
    } else {
        // A circle can't become an ellipse, so the larger axis counts: radius 0.5 under scale (2,
        // -3) gives 1.5.
        shape.radius = std::abs(shape.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    }
    return shape;
}

void PhysicsScene::Attach(Collider2D& c) {
    Rigidbody2D* body = Resolve(c);
    BodyId bodyId;
    if (body != nullptr) {
        bodyId = body->body_;
    } else {
        // With no rigidbody to sit on, the collider gets a static body at its own pose, and the
        // saved pose lets `SyncTransforms` notice later moves.
        const Transform& t = c.transform();
        c.syncedPosition_ = t.position();
        c.syncedRotation_ = t.rotation();
        c.ownBody_ = world_->CreateBody({.type = BodyType::Static,
                                         .position = c.syncedPosition_,
                                         .rotation = c.syncedRotation_,
                                         .userData = reinterpret_cast<std::uintptr_t>(&c)});
        bodyId = c.ownBody_;
    }
    c.attached_ = body;
    c.synced_ = Geometry(c, body);
    c.layer_ = c.gameObject().layer();
    ShapeDef def = c.synced_;
    def.isTrigger = c.isTrigger_;
    def.layer = c.layer_;
    def.density = c.material_.density;
    def.friction = c.material_.friction;
    def.restitution = c.material_.bounciness;
    // Contacts and queries find their way back to the component through this address, so the shape
    // must be destroyed before the collider is.
    def.userData = reinterpret_cast<std::uintptr_t>(&c);
    c.shape_ = world_->CreateShape(bodyId, def);
}

// Leaves the collider in `colliders_`, so callers may detach and attach again while walking that
// list.
void PhysicsScene::Detach(Collider2D& c) {
    world_->DestroyShape(c.shape_);
    world_->DestroyBody(c.ownBody_);
    // Collected while the collider still knows its body, for the exits just recorded.
    CollectContacts();
    c.shape_ = {};
    c.ownBody_ = {};
    c.attached_ = nullptr;
}

void PhysicsScene::Register(Collider2D& c) {
    if (c.index_ >= 0) {
        return;
    }
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsScene::Unregister(Collider2D& c) {
    if (c.index_ < 0) {
        return;
    }
    Detach(c);
    RemoveAt(colliders_, c.index_);
}

void PhysicsScene::Register(Rigidbody2D& rb) {
    if (rb.index_ >= 0) {
        return;
    }
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    const Transform& t = rb.transform();
    rb.body_ = world_->CreateBody(ToBodyDef(rb.def_, t, rb));
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    // Colliders below this body that were static or on a rigidbody further up now belong here.
    for (Collider2D* c : colliders_) {
        // `Resolve` has the last word, since a nearer simulated rigidbody between the collider and
        // this one keeps it.
        if (c->attached_ != &rb && c->transform().IsChildOf(rb.transform()) && Resolve(*c) == &rb) {
            Detach(*c);
            Attach(*c);
        }
    }
}

void PhysicsScene::Unregister(Rigidbody2D& rb) {
    if (rb.index_ < 0) {
        return;
    }
    // Keep the motion for when the body comes back.
    rb.def_.type = world_->Type(rb.body_);
    rb.def_.velocity = world_->LinearVelocity(rb.body_);
    rb.def_.angularVelocity = world_->AngularVelocity(rb.body_);
    rb.def_.gravityScale = world_->GravityScale(rb.body_);
    rb.def_.fixedRotation = world_->FixedRotation(rb.body_);
    rb.def_.startAwake = world_->IsAwake(rb.body_);

    std::vector<Collider2D*> carried;
    for (Collider2D* c : colliders_) {
        if (c->attached_ == &rb) {
            // Has to happen before the body is destroyed, because Box2D destroys a body's shapes
            // along with it. `attached_` is cleared here, so `carried` remembers which colliders
            // to reconsider.
            Detach(*c);
            carried.push_back(c);
        }
    }
    world_->DestroyBody(rb.body_);
    rb.body_ = {};
    rb.pendingMove_ = false;
    CollectContacts();
    RemoveAt(bodies_, rb.index_);
    // Colliders that stay enabled fall back to a rigidbody further up or to static bodies;
    // those being disabled with the same object get their own OnDisable next.
    for (Collider2D* c : carried) {
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroying()) {
            Attach(*c);
        }
    }
}

void PhysicsScene::SetTrigger(Collider2D& c, bool isTrigger) {
    c.isTrigger_ = isTrigger;
    // Without a shape only the stored flag changes, and `Attach` passes it on later.
    if (!c.shape_.IsNull()) {
        world_->SetTrigger(c.shape_, isTrigger);
        CollectContacts();
    }
}

void PhysicsScene::SetBodyType(Rigidbody2D& rb, BodyType type) {
    rb.def_.type = type;
    if (!rb.body_.IsNull()) {
        world_->SetType(rb.body_, type);
        CollectContacts();
    }
}

void PhysicsScene::SyncTransforms() {
    PhysicsWorld& w = *world_;
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        const Vec2 position = t.position();
        const float rotation = t.rotation();
        // Exact comparison is enough, as the saved values are the very ones read from the
        // transform. NaN compares unequal to everything, so such a pose reaches `SanePose` on each
        // pass and isn't pushed.
        if ((position != rb->syncedPosition_ || rotation != rb->syncedRotation_) &&
            SanePose(*rb, position, rotation)) {
            w.SetTransform(rb->body_, position, rotation);
            rb->syncedPosition_ = position;
            rb->syncedRotation_ = rotation;
        }
    }
    for (Collider2D* c : colliders_) {
        // Only colliders without a rigidbody own a body to move; the others follow theirs, and a
        // move relative to it shows up as changed geometry below.
        if (!c->ownBody_.IsNull()) {
            const Transform& t = c->transform();
            const Vec2 position = t.position();
            const float rotation = t.rotation();
            if ((position != c->syncedPosition_ || rotation != c->syncedRotation_) &&
                SanePose(*c, position, rotation)) {
                w.SetTransform(c->ownBody_, position, rotation);
                c->syncedPosition_ = position;
                c->syncedRotation_ = rotation;
            }
        }
        const int layer = c->gameObject().layer();
        if (layer != c->layer_) {
            w.SetLayer(c->shape_, layer);
            c->layer_ = layer;
        }
        // Recomputed for each collider on each pass, which also catches changed scales of parents;
        // the shape is touched only if a value differs.
        const ShapeDef geometry = Geometry(*c, c->attached_);
        if (!SameGeometry(geometry, c->synced_)) {
            w.SetGeometry(c->shape_, geometry);
            c->synced_ = geometry;
        }
    }
}

void PhysicsScene::Step(float dt) {
    SyncTransforms();
    PhysicsWorld& w = *world_;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->pendingMove_) {
            // Comes after the synchronisation, so the move starts from the pose just pushed. The
            // flag is cleared at once, making a target good for one step.
            w.MoveTo(rb->body_, rb->moveTarget_);
            rb->pendingMove_ = false;
        }
    }
    w.Step(dt);
    for (Rigidbody2D* rb : bodies_) {
        if (w.Type(rb->body_) == BodyType::Static || !w.IsAwake(rb->body_)) {
            continue;
        }
        const Vec2 position = w.Position(rb->body_);
        const float rotation = w.Rotation(rb->body_);
        Transform& t = rb->transform();
        if (position != rb->syncedPosition_) {
            t.SetPosition(position);
            // What the transform reads back, so that the next step sees no teleport.
            rb->syncedPosition_ = t.position();
        }
        if (rotation != rb->syncedRotation_) {
            t.SetRotation(rotation);
            rb->syncedRotation_ = t.rotation();
        }
    }
    CollectContacts();
}

// Turns raw user data into handles straight away. It must run before a detached collider loses its
// `attached_`, as `BodyObjectOf` reads that to fix the receiving object now rather than at
// delivery.
void PhysicsScene::CollectContacts() {
    scratch_.clear();
    world_->TakeContacts(scratch_);
    for (const ContactEvent& e : scratch_) {
        const auto* a = reinterpret_cast<Collider2D*>(e.userDataA);
        const auto* b = reinterpret_cast<Collider2D*>(e.userDataB);
        pending_.push_back({e.kind, Handle<Collider2D>(const_cast<Collider2D*>(a)),
                            Handle<Collider2D>(const_cast<Collider2D*>(b)), BodyObjectOf(*a),
                            BodyObjectOf(*b)});
    }
}

Handle<GameObject> PhysicsScene::BodyObjectOf(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attached_;
    // Empty also when collider and rigidbody share an object; otherwise `Deliver` would call its
    // components twice.
    if (body == nullptr || &body->gameObject() == &collider.gameObject()) {
        return {};
    }
    return Handle<GameObject>(&body->gameObject());
}

void PhysicsScene::DeliverContacts() {
    if (delivering) {
        // A callback asking for delivery would re-enter the list being walked; what it would
        // deliver is delivered by the outer call's successor instead.
        Logger::LogError(
            "[Physics] DeliverContacts called from inside a contact callback; ignored.");
        return;
    }
    delivering = true;
    CollectContacts();
    // Callbacks may add contacts (by disabling colliders, say); those wait for the next delivery.
    delivering_.swap(pending_);
    pending_.clear();
    for (const PendingContact& contact : delivering_) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Deliver(contact.kind, *a, *b, contact.bodyA);
        // Looked up again because the first side's callbacks may have destroyed either collider.
        a = contact.a.Get();
        b = contact.b.Get();
        if (a != nullptr && b != nullptr) {
            Deliver(contact.kind, *b, *a, contact.bodyB);
        }
    }
    delivering_.clear();
    delivering = false;
}

void PhysicsScene::Deliver(ContactKind kind, Collider2D& self, Collider2D& other,
                           const Handle<GameObject>& selfBody) {
    const Handle<Collider2D> otherHandle(other);
    // The collider's own object hears first, then the rigidbody's object if `BodyObjectOf` found a
    // different one.
    const Handle<GameObject> targets[2] = {Handle<GameObject>(&self.gameObject()), selfBody};
    for (const Handle<GameObject>& object : targets) {
        GameObject* target = object.Get();
        if (target == nullptr) {
            continue;
        }
        for (Component* component : target->AllComponents()) {
            const Handle<Component> handle(component);
            // Checked anew before each component, as the previous callback may have destroyed the
            // object or the other collider. An other collider that is merely disabled passes, so
            // the exit caused by disabling it still arrives.
            GameObject* live = object.Get();
            Collider2D* far = otherHandle.Get();
            if (live == nullptr || live->isDestroying() || far == nullptr) {
                break;
            }
            Component* receiver = handle.Get();
            if (receiver == nullptr || !receiver->isActiveAndEnabled()) {
                continue;
            }
            switch (kind) {
                case ContactKind::TriggerEnter:
                    receiver->OnTriggerEnter2D(*far);
                    break;
                case ContactKind::TriggerExit:
                    receiver->OnTriggerExit2D(*far);
                    break;
                case ContactKind::CollisionEnter:
                    receiver->OnCollisionEnter2D(*far);
                    break;
                case ContactKind::CollisionExit:
                    receiver->OnCollisionExit2D(*far);
                    break;
            }
        }
    }
}

QueryFilter PhysicsScene::Filter(LayerMask layers, QueryTriggers triggers) const {
    // `Include` gives true and `Ignore` false whatever the global flag says.
    const bool include = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers
                                                              : triggers == QueryTriggers::Include;
    return {.layers = layers, .includeTriggers = include};
}

void PhysicsScene::PrepareQuery() {
    if (autoSyncTransforms) {
        SyncTransforms();
    }
}

void PhysicsScene::Reset() {
    for (Collider2D* c : colliders_) {
        c->shape_ = {};
        c->ownBody_ = {};
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = {};
        rb->pendingMove_ = false;
    }
    world_ = std::make_unique<PhysicsWorld>(kDefaultGravity);
    pending_.clear();
    queriesHitTriggers = true;
    autoSyncTransforms = true;
    LayerMask::ResetNames();
    // Whatever still exists comes back in the new world, bodies first so colliders find them.
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        // Starts from the motion stored in `def_`; nothing is read from the old world's bodies.
        rb->body_ = world_->CreateBody(ToBodyDef(rb->def_, t, *rb));
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
    for (Collider2D* c : colliders_) {
        Attach(*c);
    }
    // Drops contact events queued while rebuilding, so the reset itself leaves none to deliver.
    world_->TakeContacts(scratch_);
    scratch_.clear();
}

}  // namespace platform
