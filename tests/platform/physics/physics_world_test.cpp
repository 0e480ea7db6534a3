/*
 * Exercises PhysicsWorld on its own, with no game objects, by building small scenes, stepping them
 * and reading back contact events, positions and query results. Shapes carry a numeric tag as user
 * data, and events and hits are identified by that tag. Contacts pile up in the world until they
 * are taken, so a test drains the events of its setup before the action it checks; a leftover
 * enter would spoil the next count. Moves and layer changes show after the next step, while
 * destroying a shape or turning it into a trigger records the exit at once.
 */
#include "platform/physics_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Seconds per step, so 50 steps make one second of simulated time.
constexpr float kStep = 0.02f;

// GoogleTest builds a new fixture object for each test, so the world starts empty and tags can be
// reused from test to test.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    // A gravity scale of 0 lets a dynamic body float in place, which keeps an overlap steady
    // without a floor under it.
    BodyId Body(BodyType type, Vec2 position, float gravityScale = 1.0f) {
        return world.CreateBody({.type = type, .position = position, .gravityScale = gravityScale});
    }
    // Tags start at 1 in these tests because the query table below uses 0 for "nothing found".
    ShapeId Box(BodyId body, Vec2 size, std::uintptr_t tag, bool trigger = false, int layer = 0) {
        return world.CreateShape(
            body, {.size = size, .isTrigger = trigger, .layer = layer, .userData = tag});
    }
    // Starts from an empty vector each time, so the result holds just what was recorded since the
    // last take.
    std::vector<ContactEvent> Take() {
        std::vector<ContactEvent> out;
        world.TakeContacts(out);
        return out;
    }
    // Which shape becomes A and which B is not part of what the tests fix, so both orders are
    // accepted.
    static bool Involves(const ContactEvent& e, std::uintptr_t x, std::uintptr_t y) {
        return (e.userDataA == x && e.userDataB == y) || (e.userDataA == y && e.userDataB == x);
    }
};

TEST_F(PhysicsWorldTest, TriggerOverlapIsRecordedDuringTheStepAndEndsWhenApart) {
    Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, /*trigger=*/true);
    const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 0.0f);
    Box(mover, {0.5f, 0.5f}, 2);

    // Creating two overlapping shapes records nothing by itself; the pair is found by the step.
    EXPECT_TRUE(world.Contacts().empty());
    world.Step(kStep);
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);
    EXPECT_TRUE(Involves(events[0], 1, 2));

    // At x = 5 the mover's left edge is at 4.75, well clear of the trigger's right edge at 0.5.
    world.SetTransform(mover, {5, 0}, 0);
    world.Step(kStep);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerExit);
    EXPECT_TRUE(Involves(events[0], 1, 2));
    EXPECT_EQ(world.TouchingCount(), 0u);

    // A teleport into the trigger is seen by the very next step.
    world.SetTransform(mover, {0.2f, 0}, 0);
    world.Step(kStep);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);
}

TEST_F(PhysicsWorldTest, FallingBoxLandsOnTheFloorWithOneCollisionEnter) {
    Box(Body(BodyType::Static, {0, 0}), {10, 1}, 1);
    const BodyId box = Body(BodyType::Dynamic, {0, 3});
    Box(box, {1, 1}, 2);

    std::vector<ContactEvent> events;
    // 150 steps are three seconds, time to fall and settle. The same vector collects the events of
    // every step, so a bounce that ended and restarted the contact would push the count above one.
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        world.TakeContacts(events);
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::CollisionEnter);
    // Floor top at 0.5, half box 0.5: rests near y = 1 (Box2D keeps a skin of a few mm).
    EXPECT_NEAR(world.Position(box).y, 1.0f, 0.02f);
    EXPECT_NEAR(world.LinearVelocity(box).y, 0.0f, 0.01f);
}

// Three shapes overlap at the origin, which makes three possible pairs. The static and the
// kinematic one must not report each other, so both events have to involve tag 3.
TEST_F(PhysicsWorldTest, KinematicBodiesNeverSenseStaticOnesButZeroGravityDynamicDo) {
    Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, /*trigger=*/true);
    Box(Body(BodyType::Kinematic, {0, 0}), {0.5f, 0.5f}, 2);
    const BodyId probe = Body(BodyType::Dynamic, {0, 0}, 0.0f);
    Box(probe, {0.5f, 0.5f}, 3, /*trigger=*/true);

    world.Step(kStep);
    const auto events = Take();
    ASSERT_EQ(events.size(), 2u);  // probe-static and probe-kinematic, nothing kinematic-static
    for (const ContactEvent& e : events) {
        EXPECT_EQ(e.kind, ContactKind::TriggerEnter);
        EXPECT_TRUE(e.userDataA == 3 || e.userDataB == 3);
    }
    // Compared exactly: triggers do not push, and without gravity nothing else moves the probe.
    EXPECT_EQ(world.Position(probe), (Vec2{0, 0}));
}

TEST_F(PhysicsWorldTest, LayerMatrixBlocksContactsAndEndsExistingOnes) {
    // Set as (3, 4) and read back as (4, 3), since the matrix is symmetric. Layer 3 against itself
    // must stay enabled.
    world.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(world.GetLayerCollision(4, 3));
    EXPECT_TRUE(world.GetLayerCollision(3, 3));
    Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, true, 3);
    const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 0.0f);
    const ShapeId moverShape = Box(mover, {0.5f, 0.5f}, 2, false, 4);
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());

    // Nothing moves here. The change of layer alone makes the overlapping pair eligible, and the
    // next step has to notice it.
    world.SetLayer(moverShape, 5);
    world.Step(kStep);
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);

    // Switching the pair off ends a contact that already exists, although the shapes still
    // overlap.
    world.SetLayerCollision(3, 5, false);
    world.Step(kStep);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerExit);
}

TEST_F(PhysicsWorldTest, DestroyingAShapeRecordsItsExitsAtOnceWithItsUserData) {
    const ShapeId zone = Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, true);
    Box(Body(BodyType::Dynamic, {0, 0}, 0.0f), {0.5f, 0.5f}, 2);
    world.Step(kStep);
    Take();

    // No step follows: the exit is recorded by the destroy call itself. The event carries the tag,
    // so the receiver can still tell which shape it was after the id has become invalid.
    world.DestroyShape(zone);
    const auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerExit);
    EXPECT_TRUE(Involves(events[0], 1, 2));
    EXPECT_FALSE(world.IsValid(zone));
    EXPECT_EQ(world.ShapeCount(), 1u);
}

TEST_F(PhysicsWorldTest, DestroyingABodyEndsItsContactsAndInvalidatesItsIds) {
    Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, true);
    const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 0.0f);
    const ShapeId shape = Box(mover, {0.5f, 0.5f}, 2);
    world.Step(kStep);
    Take();

    // Destroying the body takes its shape along, so one call ends the contact and makes both ids
    // invalid.
    world.DestroyBody(mover);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_FALSE(world.IsValid(mover));
    EXPECT_FALSE(world.IsValid(shape));

    // The slots are reused, but the old ids stay stale.
    const BodyId other = Body(BodyType::Dynamic, {9, 9});
    const ShapeId otherShape = Box(other, {1, 1}, 3);
    // The index is the same as before, so validity has to rest on the other part of the id.
    // Comparing indices alone would take the old id for the new body.
    EXPECT_EQ(other.index, mover.index);
    EXPECT_FALSE(world.IsValid(mover));
    EXPECT_FALSE(world.IsValid(shape));
    EXPECT_TRUE(world.IsValid(otherShape));
    // A write through a stale id must be dropped. If it reached the reused slot, the new body
    // would start moving at (5, 5).
    world.SetLinearVelocity(mover, {5, 5});
    EXPECT_EQ(world.LinearVelocity(other), (Vec2{0, 0}));
}

TEST_F(PhysicsWorldTest, SwitchingToTriggerEndsTheCollisionAndBeginsATrigger) {
    Box(Body(BodyType::Static, {0, 0}), {10, 1}, 1);
    // The box's bottom edge is at 1 - 0.5 = 0.5, exactly the floor's top, so the first step
    // already reports the contact.
    const BodyId box = Body(BodyType::Dynamic, {0, 1});
    const ShapeId shape = Box(box, {1, 1}, 2);
    world.Step(kStep);
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::CollisionEnter);

    // The two halves of the switch come at different times: the collision exit at once, the
    // trigger enter with the next step.
    world.SetTrigger(shape, true);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::CollisionExit);
    world.Step(kStep);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);

    // Now a trigger, the box falls through the floor.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
    }
    // Below y = -1 the box's top edge is under the floor's bottom edge at -0.5, so the overlap is
    // over and its exit must have been recorded.
    EXPECT_LT(world.Position(box).y, -1.0f);
    events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerExit);
}

TEST_F(PhysicsWorldTest, MoveToSweepsAKinematicBodyThroughTriggersAndLandsExactly) {
    Box(Body(BodyType::Dynamic, {1, 0}, 0.0f), {0.2f, 0.2f}, 1, true);
    const BodyId mover = Body(BodyType::Kinematic, {0, 0});
    Box(mover, {0.2f, 0.2f}, 2);
    // Covering 0.5 in a single 0.02 step amounts to 25 units per second. That speed must be gone
    // afterwards, or the second step would carry the body past its target; hence the zero velocity
    // and the repeated position check.
    world.MoveTo(mover, {0.5f, 0.25f}, 90.0f);
    world.Step(kStep);
    EXPECT_EQ(world.Position(mover), (Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(world.Rotation(mover), 90.0f);
    EXPECT_EQ(world.LinearVelocity(mover), (Vec2{0, 0}));
    world.Step(kStep);
    EXPECT_EQ(world.Position(mover), (Vec2{0.5f, 0.25f}));
}

TEST_F(PhysicsWorldTest, GrowingAShapeInPlaceKeepsItsContactWithoutExit) {
    const ShapeId zone = Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1, true);
    // The mover's left edge is at 1.2 - 0.25 = 0.95 and the zone ends at 0.5, so they start 0.45
    // apart.
    Box(Body(BodyType::Dynamic, {1.2f, 0}, 0.0f), {0.5f, 0.5f}, 2);
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());

    // A width of 3 puts the zone's edge at 1.5, over the mover. Going on to 3.2 moves it to 1.6
    // with the overlap unbroken, so neither an exit nor a second enter may appear.
    world.SetGeometry(zone, {.size = {3, 1}});
    world.Step(kStep);
    auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);
    world.SetGeometry(zone, {.size = {3.2f, 1}});
    world.Step(kStep);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(world.IsTrigger(zone));
}

// Two worlds built and stepped alike end bit-for-bit alike, so that seeded runs repeat.
TEST(PhysicsDeterminismTest, IdenticalRunsGiveIdenticalStates) {
    // Builds and steps a whole world from nothing, so that no state can pass from one run to the
    // next.
    auto run = [] {
        PhysicsWorld world;
        const BodyId ground = world.CreateBody({.position = {0, -0.5f}});
        world.CreateShape(ground, {.size = {20, 1}});
        for (int i = 0; i < 30; ++i) {
            // Bodies go into five columns from x = -2 to 1.6, each 0.7 higher than the one before,
            // alternating boxes and circles and turned by different angles. They collide and
            // tumble as they land, which gives small differences a chance to grow.
            const BodyId body = world.CreateBody(
                {.type = BodyType::Dynamic,
                 .position = {static_cast<float>(i % 5) * 0.9f - 2.0f, 1.0f + i * 0.7f},
                 .rotation = static_cast<float>(i * 13)});
            world.CreateShape(body, i % 2 == 0
                                        ? ShapeDef{.size = {0.8f, 0.6f}}
                                        : ShapeDef{.type = ShapeType::Circle, .radius = 0.4f});
        }
        std::vector<ContactEvent> events;
        for (int i = 0; i < 300; ++i) {
            world.Step(kStep);
            world.TakeContacts(events);
        }
        std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over positions and rotations
        // Mixes the raw bits of the float, so a difference in the last bit, which a tolerance
        // would hide, changes the hash.
        auto mix = [&hash](float value) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        };
        // The ids are built by hand, which relies on the ground taking index 0, the bodies taking
        // 1 to 30 in creation order, and 1 as the second part of the id in a slot used for the
        // first time.
        for (std::uint32_t index = 1; index <= 30; ++index) {
            const BodyId body{index, 1};
            mix(world.Position(body).x);
            mix(world.Position(body).y);
            mix(world.Rotation(body));
        }
        return std::pair{hash, events.size()};
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Guards against an empty success: two worlds in which hardly anything touched would match as
    // well.
    EXPECT_GT(first.second, 30u);
}

// One row of the query table: the filter to use, then the tags expected from the ray, the circle
// and the point.
struct QueryCase {
    const char* name;
    LayerMask mask;
    bool includeTriggers;
    std::uintptr_t rayHit;  // 0: none
    std::size_t circleCount;
    std::uintptr_t circleFirst;  // 0: none
    std::uintptr_t pointFirst;   // 0: none
};

// GoogleTest finds this by overload when it prints a parameter; without it, failures would show
// the struct as raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsQueryTest : public PhysicsWorldTest, public ::testing::WithParamInterface<QueryCase> {
protected:
    void SetUp() override {
        // Along the x axis: a trigger on layer 2 at x = 2, a solid box on layer 3 at x = 4, a
        // solid circle on layer 3 at x = 6. All overlap the point (2, 0) or the circle below.
        Box(Body(BodyType::Static, {2, 0}), {1, 1}, 10, /*trigger=*/true, 2);
        Box(Body(BodyType::Static, {4, 0}), {1, 1}, 20, false, 3);
        // The circle has layer 4 to itself, so a mask can pick it without the box on layer 3.
        world.CreateShape(Body(BodyType::Static, {6, 0}),
                          {.type = ShapeType::Circle, .radius = 0.5f, .layer = 4, .userData = 30});
    }
};

TEST_P(PhysicsQueryTest, HonoursLayerMaskAndTriggerFlag) {
    const QueryCase& c = GetParam();
    const QueryFilter filter{.layers = c.mask, .includeTriggers = c.includeTriggers};

    const auto hit = world.Raycast({0, 0}, {1, 0}, 10.0f, filter);
    ASSERT_EQ(hit.has_value(), c.rayHit != 0);
    if (hit) {
        EXPECT_EQ(hit->userData, c.rayHit);
        // The near face is the centre minus half the size: 2 - 0.5, 4 - 0.5 and 6 - 0.5. The ray
        // starts at x = 0 with a unit direction, so the same number serves as point and distance,
        // and 1.5 of 10 gives a fraction of 0.15.
        const float face = c.rayHit == 10 ? 1.5f : c.rayHit == 20 ? 3.5f : 5.5f;
        EXPECT_NEAR(hit->point.x, face, 0.02f);
        EXPECT_NEAR(hit->distance, face, 0.02f);
        EXPECT_NEAR(hit->fraction, face / 10.0f, 0.002f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }

    std::vector<ShapeId> found;
    // The circle spans x 1.8 to 6.2 and its centre lies in the box, so the box comes first. The
    // trigger's edge at 2.5 and the round shape's at 5.5 are both 1.5 away; in the "layers2and4"
    // row that tie goes to tag 10, created first.
    EXPECT_EQ(world.OverlapCircle({4, 0}, 2.2f, filter, found), c.circleCount);
    EXPECT_EQ(found.empty() ? 0 : world.ShapeUserData(found.front()), c.circleFirst)
        << "the nearest comes first, ties in creation order";

    // Emptied so that a shape found by the circle cannot pass for a result of the point query.
    found.clear();
    world.OverlapPoint({2, 0}, filter, found);
    EXPECT_EQ(found.empty() ? 0 : world.ShapeUserData(found.front()), c.pointFirst);
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsQueryTest,
    ::testing::Values(QueryCase{"all", LayerMask::All(), true, 10, 3, 20, 10},
                      QueryCase{"noTriggers", LayerMask::All(), false, 20, 2, 20, 0},
                      QueryCase{"layer3", LayerMask::Bit(3), true, 20, 1, 20, 0},
                      QueryCase{"layer4", LayerMask::Bit(4), true, 30, 1, 30, 0},
                      QueryCase{"layers2and4", LayerMask::Bit(2) | LayerMask::Bit(4), true, 10, 2,
                                10, 10},
                      QueryCase{"allBut2", LayerMask::AllBut(2), true, 20, 2, 20, 0},
                      QueryCase{"none", LayerMask::None(), true, 0, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsWorldTest, RayStartingInsideAShapeHitsItAtDistanceZero) {
    Box(Body(BodyType::Static, {0, 0}), {1, 1}, 1);
    Box(Body(BodyType::Static, {0, -3}), {1, 1}, 2);
    // The start at 0.4 is under the box's top at 0.5. There is no surface to cross on the way in,
    // so the expected normal simply points back against the ray.
    const auto inside = world.Raycast({0, 0.4f}, {0, -1}, 0.1f);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->userData, 1u);
    EXPECT_EQ(inside->distance, 0.0f);
    EXPECT_EQ(inside->normal, (Vec2{0, 1}));

    // A short probe just above the surface: hits within reach, misses beyond it.
    EXPECT_TRUE(world.Raycast({0, 0.55f}, {0, -1}, 0.1f).has_value());
    // From 0.7 a reach of 0.1 ends at 0.6, short of the top at 0.5; from 0.55 it ends at 0.45 and
    // hits.
    EXPECT_FALSE(world.Raycast({0, 0.7f}, {0, -1}, 0.1f).has_value());
    // A zero direction gives no line to follow, so it hits nothing, however long the reach.
    EXPECT_FALSE(world.Raycast({0, 0.7f}, {0, 0}, 10.0f).has_value());
    // The direction need not have unit length. Both boxes are on the ray and on layer 0, the
    // helper's default, and the nearer one wins.
    const auto far = world.Raycast({0, 0.7f}, {0, -5}, 100.0f, {.layers = LayerMask::Bit(0)});
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->userData, 1u);
}

}  // namespace
}  // namespace platform
