/*
 * Wraps a Box2D world so that callers deal only in generation-checked ids, degrees and plain
 * vectors. Bodies and shapes live in reusable slots, and a Box2D object carries its slot index as
 * user data, which is how callbacks and queries find their way back. MoveTo only queues a request;
 * Step turns the queue into velocities, runs the solver and then restores the velocities it
 * borrowed. Touch changes arrive through the contact listener, during a step or when a body or
 * shape is destroyed, rebuilt or retyped, and gather in one event list until TakeContacts empties
 * it. The stored shape definitions and the layer matrix decide which pairs may meet.
 */
#include "platform/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

// Angles are degrees on the public side and radians inside Box2D, so every angle or angular
// velocity crossing the boundary goes through one of these two factors: 90 degrees becomes about
// 1.5708.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Box2D asserts on degenerate polygons and circles; anything smaller is raised to this.
constexpr float kMinExtent = 0.001f;
// Box2D wants a finite segment; a longer ray is cut here (far beyond any level).
constexpr float kMaxRayLength = 1.0e5f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Static is the fallback in both directions, so a value outside the three known types still maps
// to something Box2D accepts.
b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
        case b2_staticBody:
            break;
    }
    return BodyType::Static;
}

// Gives a pair of shape slots one key whichever order Box2D names them in: slots (5, 2) are
// swapped to (2, 5) and packed as 2 in the high half and 5 in the low half. Begin and end must
// agree on this key to find the same entry in the touching map.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D has no defence against NaN or infinity: one such value poisons the broad phase and every
// body that touches the poisoned one. They are refused at the door instead.
bool Refuse(const char* what) {
    Logger::LogWarning(std::string("[Physics] Ignored a non-finite ") + what + ".");
    // The constant result lets a caller chain this after a failed finite check, so the warning is
    // logged only for bad input and the same condition then takes the early return. CreateBody
    // ignores the result and substitutes defaults.
    return true;
}

// Keeps stored layers within 0..31, which both the matrix index and the one-bit shift in
// ShouldCollide rely on.
int ClampLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Logger::LogWarning("[Physics] Layer " + std::to_string(layer) +
                           " is outside 0..31; using layer 0.");
        return 0;
    }
    return layer;
}

}  // namespace

// Holds all state and doubles as Box2D's listener and filter. Pointers and references into the
// slot vectors last only until the next creation, because growing a vector may move its elements.
struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    // One entry per body index, reused after destruction. The generation is what tells a new
    // tenant from an old one: after slot 4 is freed at generation 1 it moves to 2, so an id {4, 1}
    // kept by a caller no longer resolves.
    struct BodySlot {
        b2Body* body = nullptr;
        std::uint32_t generation = 1;
        std::uintptr_t userData = 0;
    };
    struct ShapeSlot {
        b2Fixture* fixture = nullptr;
        std::uint32_t generation = 1;
        // Only the index is kept. A body's shapes are freed together with it, so the body's
        // current generation is the right one for as long as this slot is live.
        std::uint32_t body = 0;
        std::uint64_t serial = 0;  // creation order, for stable query results
        // The authoritative copy of the definition, with its layer already clamped. The filter,
        // the queries and Rebuild read it, so a setter has to update it before it touches the
        // fixture.
        ShapeDef def;
    };
    // Stores an id and not a b2Body pointer, so a body destroyed between MoveTo and Step is
    // noticed and skipped.
    struct PendingMove {
        BodyId body;
        Vec2 position;
        std::optional<float> rotation;
    };

    // Being declared before the containers, the world is destroyed after them, which is why the
    // callbacks are detached before that happens.
    b2World world;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    // Counted separately because the slot vector also contains freed entries and does not shrink.
    std::size_t bodyCount = 0;
    std::vector<ShapeSlot> shapes;
    std::vector<std::uint32_t> freeShapes;
    std::size_t shapeCount = 0;
    std::uint64_t nextSerial = 1;
    // Bit b of entry a says whether layers a and b may touch. The matrix is kept symmetric, so
    // ShouldCollide can look up either order.
    std::uint32_t layerMatrix[kLayerCount];
    // Grows across steps until TakeContacts clears it, in the order Box2D reported the changes.
    std::vector<ContactEvent> events;
    // The kind each touching pair began as, so that its exit reports the same kind and an end
    // without a begin (Box2D never sends one, but a refilter could) is dropped.
    std::unordered_map<std::uint64_t, ContactKind> touching;
    std::vector<PendingMove> moves;
    int velocityIterations = 8;
    int positionIterations = 3;

    explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
        std::fill(std::begin(layerMatrix), std::end(layerMatrix), 0xFFFFFFFFu);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Resolves an id to its body, or null when the index is out of range or the generation is
    // stale. Public methods go through this, which is what turns calls on dead ids into no-ops or
    // default values.
    b2Body* Body(BodyId id) const {
        if (id.index >= bodies.size() || bodies[id.index].generation != id.generation) {
            return nullptr;
        }
        return bodies[id.index].body;
    }
    const ShapeSlot* Shape(ShapeId id) const {
        if (id.index >= shapes.size() || shapes[id.index].generation != id.generation ||
            shapes[id.index].fixture == nullptr) {
            return nullptr;
        }
        return &shapes[id.index];
    }
    // Reuses the const lookup. Dropping const is legitimate here because this overload is called
    // on a non-const Impl.
    ShapeSlot* Shape(ShapeId id) { return const_cast<ShapeSlot*>(std::as_const(*this).Shape(id)); }
    static std::uint32_t SlotOf(const b2Fixture* fixture) {
        // GetUserData has no const overload in Box2D 2.4.
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    // Uses the slot's present generation, so it must run before FreeShapeSlot raises it; otherwise
    // an exit event would carry an id that was not handed out for that shape.
    ShapeId IdOf(std::uint32_t slot) const { return {slot, shapes[slot].generation}; }

    // Judges by the stored definition, so a query sees a layer or trigger change at once, without
    // waiting for a step.
    bool Passes(const b2Fixture* fixture, const QueryFilter& filter) const {
        const ShapeSlot& slot = shapes[SlotOf(fixture)];
        return filter.layers.Contains(slot.def.layer) &&
               (filter.includeTriggers || !slot.def.isTrigger);
    }

    // b2ContactFilter: the layer matrix replaces Box2D's category bits.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const int la = shapes[SlotOf(a)].def.layer;
        const int lb = shapes[SlotOf(b)].def.layer;
        return (layerMatrix[la] & (1u << lb)) != 0;
    }

    void BeginContact(b2Contact* contact) override {
        const std::uint32_t a = SlotOf(contact->GetFixtureA());
        const std::uint32_t b = SlotOf(contact->GetFixtureB());
        const bool trigger =
            contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        const ContactKind kind = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
        // A pair that is already recorded as touching gets no second enter event. Boxes and
        // circles have a single child each, so one pair of fixtures means at most one contact.
        if (!touching.emplace(PairKey(a, b), kind).second) {
            return;
        }
        // The user data is copied into the event because the shape may be gone, and its id stale,
        // by the time the caller reads it.
        events.push_back({kind, IdOf(a), IdOf(b), shapes[a].def.userData, shapes[b].def.userData});
    }

    void EndContact(b2Contact* contact) override {
        const std::uint32_t a = SlotOf(contact->GetFixtureA());
        const std::uint32_t b = SlotOf(contact->GetFixtureB());
        const auto it = touching.find(PairKey(a, b));
        if (it == touching.end()) {
            return;
        }
        // The kind comes from the map and not from the fixtures, since SetTrigger changes the
        // definition before it rebuilds. A pair that began as a collision therefore ends as a
        // collision, even when one side is turning into a trigger.
        const ContactKind kind = it->second == ContactKind::TriggerEnter
                                     ? ContactKind::TriggerExit
                                     : ContactKind::CollisionExit;
        touching.erase(it);
        events.push_back({kind, IdOf(a), IdOf(b), shapes[a].def.userData, shapes[b].def.userData});
    }

    // Fills only the shape that matches the definition's type and leaves the other as it was. Both
    // creation and in-place reshaping use it, so they clamp alike.
    static void SetGeometryOf(b2PolygonShape& box, b2CircleShape& circle, const ShapeDef& def) {
        auto extent = [](float v) {
            // Negative sizes count by their magnitude, and NaN or infinity falls back to the
            // minimum. Box extents are half sizes: a width of 0.001 gives 0.0005, which is raised
            // to 0.001, so the narrowest box is 0.002 wide.
            return Finite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent;
        };
        const Vec2 offset = Finite(def.offset) ? def.offset : Vec2{};
        if (def.type == ShapeType::Box) {
            const float angle = Finite(def.rotation) ? def.rotation * kDegToRad : 0.0f;
            box.SetAsBox(extent(def.size.x * 0.5f), extent(def.size.y * 0.5f), ToB2(offset), angle);
        } else {
            circle.m_radius = extent(def.radius);
            circle.m_p = ToB2(offset);
        }
    }

    // The shapes can be locals because CreateFixture clones the shape it is given.
    b2Fixture* MakeFixture(b2Body* body, std::uint32_t slot, const ShapeDef& def) {
        b2PolygonShape box;
        b2CircleShape circle;
        SetGeometryOf(box, circle, def);
        b2FixtureDef fd;
        fd.shape = def.type == ShapeType::Box ? static_cast<b2Shape*>(&box) : &circle;
        fd.density = def.density;
        fd.friction = def.friction;
        fd.restitution = def.restitution;
        fd.isSensor = def.isTrigger;
        // SlotOf reads this back in the listener, the filter and the queries, so it must be the
        // index of the slot that will hold the fixture.
        fd.userData.pointer = slot;
        return body->CreateFixture(&fd);
    }

    // Call this only after the fixture is destroyed, since ending its contacts still reads the
    // slot. The generation skips 0 when it wraps, going from 0xFFFFFFFF to 1, so no issued id has
    // generation 0.
    void FreeShapeSlot(std::uint32_t slot) {
        ShapeSlot& s = shapes[slot];
        s.fixture = nullptr;
        s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        freeShapes.push_back(slot);
        --shapeCount;
    }

    // Destroys and recreates a fixture in place (same slot and id), so that its contacts end
    // now and begin again as whatever the new definition makes them.
    void Rebuild(ShapeSlot& slot) {
        b2Body* body = slot.fixture->GetBody();
        const std::uint32_t index = SlotOf(slot.fixture);
        // Ends touching contacts immediately through EndContact. The index is read beforehand
        // because the fixture is freed by this call. The serial stays untouched, so the shape
        // keeps its place in query results.
        body->DestroyFixture(slot.fixture);
        slot.fixture = MakeFixture(body, index, slot.def);
    }

    // Box2D only updates contacts where one body is awake, so a sleeping body would never notice
    // a static shape moved or created onto it. Waking the bodies under the shape's bounds fixes
    // that; a moved dynamic or kinematic body simply wakes itself.
    void WakeAround(b2Body* body) {
        // Needs no bounds query: once this body is awake, Box2D updates its contacts, including
        // those with sleeping neighbours.
        if (body->GetType() != b2_staticBody) {
            body->SetAwake(true);
            return;
        }
        struct Waker : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                b2Body* other = fixture->GetBody();
                if (other->GetType() != b2_staticBody) {
                    other->SetAwake(true);
                }
                return true;
            }
        } waker;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // Child 0 is the whole fixture, as boxes and circles have just one child. The bounds
            // are read now, so a caller that moves the body must do so first.
            world.QueryAABB(&waker, f->GetAABB(0));
        }
    }

    // Box2D looks for pairs that a refilter or type change made possible only at the end of the
    // next step, so their contacts would begin a step late. Re-placing a body where it is raises
    // the world's "new contacts" flag, which makes the next step look first.
    static void FindPairsNextStep(b2Body* body) {
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }

    // Used when the matrix changes, which can affect any pair. Existing contacts are flagged to be
    // filtered again, and bodies are woken so that pairs that are newly allowed get evaluated even
    // if both had been asleep.
    void Refilter() {
        for (const ShapeSlot& s : shapes) {
            if (s.fixture != nullptr) {
                s.fixture->Refilter();
            }
        }
        for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
            if (b->GetType() != b2_staticBody) {
                b->SetAwake(true);
            }
        }
        // The flag belongs to the world, so re-placing a single body is enough.
        if (b2Body* any = world.GetBodyList()) {
            FindPairsNextStep(any);
        }
    }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() {
    // b2World's destructor frees everything without calling the listener; detach it anyway so
    // that no callback can reach a half-destroyed Impl.
    impl_->world.SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!Finite(gravity) && Refuse("gravity")) {
        return;
    }
    impl_->world.SetGravity(ToB2(gravity));
}
Vec2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    // At least one iteration of each kind is kept; zero or a negative count becomes 1.
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}

void PhysicsWorld::Step(float dt) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    // Returning here leaves queued moves in place for the next valid step.
    if (!(dt > 0.0f) || !Finite(dt)) {
        return;
    }
    // What a queued move overwrites on its body, plus the target in Box2D units, kept for the
    // duration of one step.
    struct Saved {
        b2Body* body;
        b2Vec2 velocity;
        float angularVelocity;
        b2Vec2 target;
        std::optional<float> angle;
    };
    std::vector<Saved> saved;
    saved.reserve(impl_->moves.size());
    for (const Impl::PendingMove& move : impl_->moves) {
        b2Body* body = impl_->Body(move.body);
        // A move may have been queued before its body was destroyed or made static; both are
        // dropped here.
        if (body == nullptr || body->GetType() == b2_staticBody) {
            continue;
        }
        Saved s{body, body->GetLinearVelocity(), body->GetAngularVelocity(), ToB2(move.position),
                std::nullopt};
        // Picks the velocity that covers the gap in exactly one step: from x = 1 to x = 2 with dt
        // = 0.02 gives 50 units per second. Moving by velocity and not by teleport lets the solver
        // push other bodies on the way. The old velocity has to be saved before this line.
        body->SetLinearVelocity((1.0f / dt) * (ToB2(move.position) - body->GetPosition()));
        if (move.rotation) {
            s.angle = *move.rotation * kDegToRad;
            body->SetAngularVelocity((*s.angle - body->GetAngle()) / dt);
        }
        body->SetAwake(true);
        saved.push_back(s);
    }
    // Each request drives a single step, so a body that should keep moving needs a new MoveTo
    // before the next one.
    impl_->moves.clear();

    impl_->world.Step(dt, impl_->velocityIterations, impl_->positionIterations);

    // Without this the borrowed velocity would remain and the body would coast on after reaching
    // its target.
    for (const Saved& s : saved) {
        s.body->SetLinearVelocity(s.velocity);
        s.body->SetAngularVelocity(s.angularVelocity);
        // A kinematic body goes exactly where it was sent; a dynamic one stops where the
        // solver let it, so that it cannot be pushed through walls.
        if (s.body->GetType() == b2_kinematicBody) {
            // Without a requested rotation the body keeps the angle the solver gave it.
            s.body->SetTransform(s.target, s.angle.value_or(s.body->GetAngle()));
        }
    }
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& m = *impl_;
    std::uint32_t index;
    // Freed indices are reused, last freed first; the generation raised at destruction keeps ids
    // from the earlier tenant invalid.
    if (!m.freeBodies.empty()) {
        index = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.bodies.size());
        m.bodies.emplace_back();
    }
    BodyDef safe = def;
    // Creation must still return a usable id, so bad values are replaced by zeros here, where the
    // setters simply ignore the call. Position and rotation are reset together, as are the two
    // velocities.
    if (!Finite(safe.position) || !Finite(safe.rotation)) {
        Refuse("body position");
        safe.position = {};
        safe.rotation = 0.0f;
    }
    if (!Finite(safe.linearVelocity) || !Finite(safe.angularVelocity)) {
        Refuse("body velocity");
        safe.linearVelocity = {};
        safe.angularVelocity = 0.0f;
    }
    b2BodyDef bd;
    bd.type = ToB2(safe.type);
    bd.position = ToB2(safe.position);
    bd.angle = safe.rotation * kDegToRad;
    bd.linearVelocity = ToB2(safe.linearVelocity);
    // Box2D would still turn a fixed-rotation body by its initial angular velocity.
    bd.angularVelocity = safe.fixedRotation ? 0.0f : safe.angularVelocity * kDegToRad;
    bd.gravityScale = safe.gravityScale;
    bd.linearDamping = safe.linearDamping;
    bd.angularDamping = safe.angularDamping;
    bd.fixedRotation = safe.fixedRotation;
    bd.awake = safe.awake;
    bd.allowSleep = safe.allowSleep;
    bd.bullet = safe.bullet;
    bd.userData.pointer = index;
    // Taken after the vector may have grown, since emplace_back could have invalidated an earlier
    // reference.
    Impl::BodySlot& slot = m.bodies[index];
    slot.body = m.world.CreateBody(&bd);
    slot.userData = safe.userData;
    ++m.bodyCount;
    return {index, slot.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& m = *impl_;
    b2Body* body = m.Body(id);
    if (body == nullptr) {
        return;
    }
    // The fixture list disappears with the body, so the slot indices are collected first.
    std::vector<std::uint32_t> owned;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        owned.push_back(Impl::SlotOf(f));
    }
    // The listener reads the shape slots while Box2D ends the body's contacts, so the slots are
    // freed only afterwards.
    m.world.DestroyBody(body);
    for (std::uint32_t slot : owned) {
        m.FreeShapeSlot(slot);
    }
    Impl::BodySlot& slot = m.bodies[id.index];
    slot.body = nullptr;
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    m.freeBodies.push_back(id.index);
    --m.bodyCount;
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return impl_->Body(body) != nullptr;
}
std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodyCount;
}

Vec2 PhysicsWorld::Position(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? FromB2(body->GetPosition()) : Vec2{};
}

float PhysicsWorld::Rotation(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? body->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float rotation) {
    if ((!Finite(position) || !Finite(rotation)) && Refuse("body position")) {
        return;
    }
    if (b2Body* body = impl_->Body(id)) {
        // A teleport: velocities are kept and nothing is swept in between. The wake-up follows it
        // because it queries the bounds at the new place.
        body->SetTransform(ToB2(position), rotation * kDegToRad);
        impl_->WakeAround(body);
    }
}

void PhysicsWorld::MoveTo(BodyId id, Vec2 position, std::optional<float> rotation) {
    if ((!Finite(position) || !Finite(rotation.value_or(0.0f))) && Refuse("move target")) {
        return;
    }
    if (impl_->Body(id) == nullptr) {
        return;
    }
    // Keeps one request per body. The latest position wins, while a call without rotation
    // preserves an earlier one: a move to (1, 0) at 90 degrees followed by a move to (2, 0) ends
    // as (2, 0) at 90 degrees.
    for (Impl::PendingMove& move : impl_->moves) {
        if (move.body == id) {
            move.position = position;
            move.rotation = rotation ? rotation : move.rotation;
            return;
        }
    }
    impl_->moves.push_back({id, position, rotation});
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? FromB2(body->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    if (b2Body* body = impl_->Body(id)) {
        // Box2D drops a body's contacts when its type changes, so touching pairs record their
        // exits here and may enter again in the next step. An unchanged type skips all of that.
        if (body->GetType() != ToB2(type)) {
            body->SetType(ToB2(type));
            Impl::FindPairsNextStep(body);
        }
    }
}

Vec2 PhysicsWorld::LinearVelocity(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? FromB2(body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vec2 velocity) {
    if (!Finite(velocity) && Refuse("velocity")) {
        return;
    }
    if (b2Body* body = impl_->Body(id)) {
        body->SetLinearVelocity(ToB2(velocity));
    }
}

float PhysicsWorld::AngularVelocity(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    if (!Finite(degreesPerSecond) && Refuse("angular velocity")) {
        return;
    }
    // Box2D would turn even a fixed-rotation body by a velocity set directly, so the request is
    // ignored, in line with CreateBody.
    if (b2Body* body = impl_->Body(id); body != nullptr && !body->IsFixedRotation()) {
        body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

float PhysicsWorld::GravityScale(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? body->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    if (!Finite(scale) && Refuse("gravity scale")) {
        return;
    }
    if (b2Body* body = impl_->Body(id)) {
        body->SetGravityScale(scale);
        // A sleeping body would otherwise ignore its new gravity until something touched it.
        body->SetAwake(true);
    }
}

bool PhysicsWorld::FixedRotation(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr && body->IsFixedRotation();
}

void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    if (b2Body* body = impl_->Body(id)) {
        // Box2D also zeroes the angular velocity when this flag changes.
        body->SetFixedRotation(fixed);
    }
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr && body->IsAwake();
}

void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    if (b2Body* body = impl_->Body(id)) {
        // Putting a body to sleep makes Box2D clear its velocities and accumulated forces, so
        // waking it later does not resume the old motion.
        body->SetAwake(awake);
    }
}

void PhysicsWorld::SetSleepingAllowed(BodyId id, bool allowed) {
    if (b2Body* body = impl_->Body(id)) {
        body->SetSleepingAllowed(allowed);
    }
}

// Box2D reports 0 for static and kinematic bodies, the same value a dead id gives.
float PhysicsWorld::Mass(BodyId id) const {
    const b2Body* body = impl_->Body(id);
    return body != nullptr ? body->GetMass() : 0.0f;
}

void PhysicsWorld::AddForce(BodyId id, Vec2 force) {
    if (!Finite(force) && Refuse("force")) {
        return;
    }
    if (b2Body* body = impl_->Body(id)) {
        // Acts through the centre of mass, so it adds no spin, and wakes a sleeping body. The
        // force takes effect over the next step, whereas AddImpulse changes the velocity at once.
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

void PhysicsWorld::AddImpulse(BodyId id, Vec2 impulse) {
    if (!Finite(impulse) && Refuse("impulse")) {
        return;
    }
    if (b2Body* body = impl_->Body(id)) {
        body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    }
}

std::uintptr_t PhysicsWorld::BodyUserData(BodyId id) const {
    return impl_->Body(id) != nullptr ? impl_->bodies[id.index].userData : 0;
}

ShapeId PhysicsWorld::CreateShape(BodyId bodyId, const ShapeDef& def) {
    Impl& m = *impl_;
    b2Body* body = m.Body(bodyId);
    if (body == nullptr) {
        return {};
    }
    std::uint32_t index;
    if (!m.freeShapes.empty()) {
        index = m.freeShapes.back();
        m.freeShapes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.shapes.size());
        m.shapes.emplace_back();
    }
    Impl::ShapeSlot& slot = m.shapes[index];
    slot.def = def;
    slot.def.layer = ClampLayer(def.layer);
    slot.body = bodyId.index;
    // Rises with each creation even when the slot is a reused one, so it orders shapes by age
    // where slot indices cannot.
    slot.serial = m.nextSerial++;
    // The fixture must exist in the slot before Box2D can look at it through the filter.
    slot.fixture = m.MakeFixture(body, index, slot.def);
    ++m.shapeCount;
    // A static shape created on top of sleeping bodies would otherwise go unnoticed by them.
    m.WakeAround(body);
    return {index, slot.generation};
}

void PhysicsWorld::DestroyShape(ShapeId id) {
    Impl& m = *impl_;
    Impl::ShapeSlot* slot = m.Shape(id);
    if (slot == nullptr) {
        return;
    }
    // The fixture goes first, so that exit events recorded during this call still carry the id the
    // caller knows.
    slot->fixture->GetBody()->DestroyFixture(slot->fixture);
    m.FreeShapeSlot(id.index);
}

bool PhysicsWorld::IsValid(ShapeId shape) const {
    return impl_->Shape(shape) != nullptr;
}
std::size_t PhysicsWorld::ShapeCount() const {
    return impl_->shapeCount;
}

BodyId PhysicsWorld::ShapeBody(ShapeId id) const {
    const Impl::ShapeSlot* slot = impl_->Shape(id);
    if (slot == nullptr) {
        return {};
    }
    // Rebuilds the full id from the stored index; a live shape implies that its body is still the
    // same tenant of that slot.
    return {slot->body, impl_->bodies[slot->body].generation};
}

std::uintptr_t PhysicsWorld::ShapeUserData(ShapeId id) const {
    const Impl::ShapeSlot* slot = impl_->Shape(id);
    return slot != nullptr ? slot->def.userData : 0;
}

bool PhysicsWorld::IsTrigger(ShapeId id) const {
    const Impl::ShapeSlot* slot = impl_->Shape(id);
    return slot != nullptr && slot->def.isTrigger;
}

void PhysicsWorld::SetTrigger(ShapeId id, bool isTrigger) {
    Impl::ShapeSlot* slot = impl_->Shape(id);
    // An unchanged value must stop here, as a rebuild would end the current contacts and report
    // exits for nothing.
    if (slot == nullptr || slot->def.isTrigger == isTrigger) {
        return;
    }
    slot->def.isTrigger = isTrigger;
    // For a solid shape in contact that becomes a trigger, this records CollisionExit now;
    // TriggerEnter follows from the next step if the shapes still overlap.
    impl_->Rebuild(*slot);
    impl_->WakeAround(slot->fixture->GetBody());
}

int PhysicsWorld::Layer(ShapeId id) const {
    const Impl::ShapeSlot* slot = impl_->Shape(id);
    return slot != nullptr ? slot->def.layer : 0;
}

void PhysicsWorld::SetLayer(ShapeId id, int layer) {
    Impl::ShapeSlot* slot = impl_->Shape(id);
    layer = ClampLayer(layer);
    // Compares the clamped layer, so asking for layer 40 on a shape already on layer 0 logs a
    // warning but changes nothing.
    if (slot == nullptr || slot->def.layer == layer) {
        return;
    }
    slot->def.layer = layer;
    // Flags existing contacts so that the next step asks ShouldCollide again. Pairs the new layer
    // forbids end then, and the call after this one makes newly allowed pairs show up in the same
    // step.
    slot->fixture->Refilter();
    Impl::FindPairsNextStep(slot->fixture->GetBody());
    impl_->WakeAround(slot->fixture->GetBody());
}

void PhysicsWorld::SetGeometry(ShapeId id, const ShapeDef& geometry) {
    Impl::ShapeSlot* slot = impl_->Shape(id);
    if (slot == nullptr) {
        return;
    }
    // Only type, size, radius, offset and rotation are taken over; the other fields of the
    // argument, such as layer, density or user data, have no effect.
    ShapeDef& def = slot->def;
    const bool sameType = def.type == geometry.type;
    def.type = geometry.type;
    def.size = geometry.size;
    def.radius = geometry.radius;
    def.offset = geometry.offset;
    def.rotation = geometry.rotation;
    // A fixture's shape class is fixed at creation, so going from box to circle takes a new
    // fixture, and touching pairs end now and begin again later.
    if (!sameType) {
        impl_->Rebuild(*slot);
        return;
    }
    // Reshaping in place keeps the fixture's contacts alive, so a collider that grows or moves
    // on its body does not report a spurious exit and enter.
    b2Shape* shape = slot->fixture->GetShape();
    b2PolygonShape box;
    b2CircleShape circle;
    Impl::SetGeometryOf(box, circle, def);
    // The cast matches the real class because the type is unchanged since the fixture was made; a
    // change of type has already returned above.
    if (def.type == ShapeType::Box) {
        *static_cast<b2PolygonShape*>(shape) = box;
    } else {
        *static_cast<b2CircleShape*>(shape) = circle;
    }
    b2Body* body = slot->fixture->GetBody();
    // Mass and centre of mass derive from the shape's area and offset, and Box2D does not notice a
    // shape edited in place.
    body->ResetMassData();
    // Re-placing the body where it is refreshes its fixtures' bounds in the broad phase.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    impl_->WakeAround(body);
}

bool PhysicsWorld::ContainsPoint(ShapeId id, Vec2 point) const {
    const Impl::ShapeSlot* slot = impl_->Shape(id);
    return slot != nullptr && slot->fixture->TestPoint(ToB2(point));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Logger::LogWarning("[Physics] SetLayerCollision: layers must be in 0..31.");
        return;
    }
    // Both directions are written to keep the matrix symmetric: for layers 3 and 5, row 3 changes
    // bit 5 (value 32) and row 5 changes bit 3 (value 8). Passing the same layer twice touches a
    // single bit.
    std::uint32_t* matrix = impl_->layerMatrix;
    if (collide) {
        matrix[layerA] |= 1u << layerB;
        matrix[layerB] |= 1u << layerA;
    } else {
        matrix[layerA] &= ~(1u << layerB);
        matrix[layerB] &= ~(1u << layerA);
    }
    impl_->Refilter();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    return (impl_->layerMatrix[layerA] & (1u << layerB)) != 0;
}

void PhysicsWorld::ResetLayerCollisions() {
    std::fill(std::begin(impl_->layerMatrix), std::end(impl_->layerMatrix), 0xFFFFFFFFu);
    impl_->Refilter();
}

// A view into the live list: recording another event or calling TakeContacts invalidates it, so it
// should not be held across a step or a destruction.
std::span<const ContactEvent> PhysicsWorld::Contacts() const {
    return impl_->events;
}

void PhysicsWorld::TakeContacts(std::vector<ContactEvent>& out) {
    // Appends after whatever the caller already has, then empties the list, so each event is
    // handed out once.
    out.insert(out.end(), impl_->events.begin(), impl_->events.end());
    impl_->events.clear();
}

std::size_t PhysicsWorld::TouchingCount() const {
    return impl_->touching.size();
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                            QueryFilter filter) const {
    const Vec2 dir = direction.Normalized();
    // A direction without length has no ray, and the negated comparison refuses a NaN distance as
    // well as a negative one. Zero passes, since a zero-length ray can still start inside a shape.
    if (dir == Vec2{} || !(distance >= 0.0f)) {
        return std::nullopt;
    }
    const Impl& m = *impl_;

    // A ray that starts inside a shape hits it first, at its origin.
    std::vector<ShapeId> inside;
    // Box2D's ray test does not report a shape that contains the origin, hence the separate check.
    // Results come oldest first, so the front one is a stable choice; its normal points back along
    // the ray.
    OverlapPoint(origin, filter, inside);
    if (!inside.empty()) {
        return RayHit{
            inside.front(), m.shapes[inside.front().index].def.userData, origin, -dir, 0.0f, 0.0f};
    }
    const float length = std::min(distance, kMaxRayLength);
    if (length <= 0.0f) {
        return std::nullopt;
    }

    struct Callback : b2RayCastCallback {
        const Impl* m;
        QueryFilter filter;
        const b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        // Starts above the largest possible fraction of 1, so the first accepted hit always
        // replaces it and best is set before the tie comparison reads it.
        float fraction = 2.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n,
                            float f) override {
            if (!m->Passes(fixture, filter)) {
                // Box2D takes -1 as an instruction to ignore this fixture and carry on with the
                // ray unclipped.
                return -1.0f;
            }
            // Equal fractions: keep the older shape, so results do not depend on tree order.
            if (f < fraction || (f == fraction && m->shapes[Impl::SlotOf(fixture)].serial <
                                                      m->shapes[Impl::SlotOf(best)].serial)) {
                best = fixture;
                point = p;
                normal = n;
                fraction = f;
            }
            // Clips the ray at this hit, so shapes farther away are no longer considered.
            return f;
        }
    } callback;
    callback.m = &m;
    callback.filter = filter;
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(origin + dir * length);
    m.world.RayCast(&callback, p1, p2);
    if (callback.best == nullptr) {
        return std::nullopt;
    }
    const std::uint32_t slot = Impl::SlotOf(callback.best);
    // Box2D's fraction refers to the cut ray, while the returned one refers to the distance asked
    // for. With a distance of 200000 the ray is cut to 100000; a hit at fraction 0.5 lies at 50000
    // and is returned as 0.25.
    const float hitDistance = callback.fraction * length;
    return RayHit{m.IdOf(slot),
                  m.shapes[slot].def.userData,
                  FromB2(callback.point),
                  FromB2(callback.normal),
                  hitDistance,
                  distance > 0.0f ? hitDistance / distance : 0.0f};
}

namespace {

// Gathers candidates only. The broad phase compares bounding boxes, which are padded, so a found
// fixture need not really overlap and callers must test each one exactly.
struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

}  // namespace

// Appends the shapes touching the circle, nearest first, and returns how many this call added;
// existing entries in the output stay. A negative or NaN radius finds nothing.
std::size_t PhysicsWorld::OverlapCircle(Vec2 center, float radius, QueryFilter filter,
                                        std::vector<ShapeId>& out) const {
    if (!(radius >= 0.0f)) {
        return 0;
    }
    const Impl& m = *impl_;
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    Collector collector;
    m.world.QueryAABB(&collector, box);

    // Two probes at the same centre: the first has the full radius and decides whether a shape is
    // hit, the second has none and measures how far the shape is from the centre for sorting.
    b2CircleShape probe;
    probe.m_radius = radius;
    b2CircleShape point;
    point.m_radius = 0.0f;
    b2Transform at;
    at.Set(ToB2(center), 0.0f);

    struct Found {
        float distance;
        std::uint64_t serial;
        std::uint32_t slot;
    };
    std::vector<Found> hits;
    for (b2Fixture* fixture : collector.found) {
        if (!m.Passes(fixture, filter)) {
            continue;
        }
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        b2DistanceInput input;
        input.proxyA.Set(&probe, 0);
        input.proxyB.Set(fixture->GetShape(), 0);
        input.transformA = at;
        input.transformB = xf;
        // Subtracts both radii from the distance, stopping at 0. Without it a circle shape would
        // count as its centre point alone.
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        // Touching counts as a hit; the small tolerance absorbs rounding.
        if (output.distance > 10.0f * b2_epsilon) {
            continue;
        }
        // Inside the shape's core the distance reads 0; that is "nearest" as well.
        input.proxyA.Set(&point, 0);
        // The first call left its simplex in the cache, and a count of 0 makes the second start
        // afresh.
        cache.count = 0;
        b2Distance(&output, &cache, &input);
        const std::uint32_t slot = Impl::SlotOf(fixture);
        hits.push_back({output.distance, m.shapes[slot].serial, slot});
    }
    // Equal distances, such as several shapes all containing the centre, fall back to creation
    // order, so the result does not depend on the broad phase.
    std::sort(hits.begin(), hits.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
    });
    for (const Found& hit : hits) {
        out.push_back(m.IdOf(hit.slot));
    }
    return hits.size();
}

std::size_t PhysicsWorld::OverlapPoint(Vec2 point, QueryFilter filter,
                                       std::vector<ShapeId>& out) const {
    const Impl& m = *impl_;
    b2AABB box;
    // The tiny box just collects candidates; TestPoint below makes the exact decision.
    box.lowerBound = ToB2(point - Vec2{b2_epsilon, b2_epsilon});
    box.upperBound = ToB2(point + Vec2{b2_epsilon, b2_epsilon});
    Collector collector;
    m.world.QueryAABB(&collector, box);
    std::vector<std::uint32_t> slots;
    for (b2Fixture* fixture : collector.found) {
        if (m.Passes(fixture, filter) && fixture->TestPoint(ToB2(point))) {
            slots.push_back(Impl::SlotOf(fixture));
        }
    }
    // Slot indices would not do as an order, because they are reused: if slot 0 is freed and
    // filled again with serial 9, it must come after slot 3 with serial 4. Raycast relies on the
    // oldest shape being first.
    std::sort(slots.begin(), slots.end(), [&m](std::uint32_t a, std::uint32_t b) {
        return m.shapes[a].serial < m.shapes[b].serial;
    });
    for (std::uint32_t slot : slots) {
        out.push_back(m.IdOf(slot));
    }
    return slots.size();
}

}  // namespace platform
