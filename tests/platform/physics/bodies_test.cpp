/*
 * Drives rigidbodies and colliders through the physics world and checks what comes back in
 * transforms, velocities, point queries and the contact journal. A typical test places boxes,
 * changes a body or transform, calls Step, and reads the result, since a step carries transform
 * changes into the world and body motion back out. The expected distances rest on a step of 0.02
 * s. Probes on the boxes write to one shared journal, which TakeJournal empties, so each check
 * sees only the callbacks since the previous one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/log.h"

namespace physics_test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using BodiesTest = PhysicsFixture;

TEST_F(BodiesTest, KinematicMovePositionArrivesExactlyAndPushesWhatIsInTheWay) {
    // Passing std::nullopt gives the box no rigidbody, so its collider is static.
    Box("floor", {0, -1}, {20, 1}, std::nullopt);
    GameObject& paddle = Box("paddle", {0, 0}, {0.5f, 1}, BodyType::Kinematic);
    GameObject& crate = Box("crate", {1, 0}, {1, 1}, BodyType::Dynamic);
    auto* body = paddle.GetComponent<Rigidbody2D>();
    for (int i = 1; i <= 50; ++i) {
        // Each target lies 0.05 further on. The fiftieth is x = 2.5, and comparing after every
        // step shows that no error builds up on the way.
        body->MovePosition({0.05f * static_cast<float>(i), 0});
        Step();
        EXPECT_EQ(paddle.transform().position(), (Vec2{0.05f * static_cast<float>(i), 0}));
    }
    // A move must not leave a velocity behind, or the paddle would coast past its last target.
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    // The paddle's right face ended at 2.75; the crate was shoved ahead of it.
    EXPECT_GT(crate.transform().position().x, 3.1f);
}

TEST_F(BodiesTest, RotationIsWrittenBackUnlessFixed) {
    struct Case {
        bool fixed;
        float expected;
    };
    for (const Case c : {Case{false, 90.0f}, Case{true, 0.0f}}) {
        GameObject& wheel = GameObject::Create("wheel");
        auto& body = wheel.AddComponent<Rigidbody2D>(platform::RigidbodyDef{
            .gravityScale = 0, .angularVelocity = 90.0f, .fixedRotation = c.fixed});
        wheel.AddComponent<CircleCollider2D>();
        // 50 steps of 0.02 s make one second, so 90 degrees a second turns the free wheel by 90
        // degrees, while the fixed one stays at 0.
        for (int i = 0; i < 50; ++i) {
            Step();
        }
        EXPECT_NEAR(wheel.transform().rotation(), c.expected, 0.01f) << "fixed " << c.fixed;
        EXPECT_EQ(body.fixedRotation(), c.fixed);
        // Destroy only marks the wheel and EndFrame sweeps it. Without both, the second wheel
        // would be created on top of the first and collide with it.
        platform::Destroy(wheel);
        EndFrame();
    }
}

TEST_F(BodiesTest, SleepAndWakeUp) {
    GameObject& crate = Box("crate", {0, 0}, {1, 1}, BodyType::Dynamic, false, 0.0f);
    auto* body = crate.GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->IsAwake());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_TRUE(body->IsAwake());
    body->Sleep();
    // The body is put to sleep again first, so that only the velocity can be what wakes it.
    body->SetVelocity({1, 0});
    EXPECT_TRUE(body->IsAwake()) << "a velocity wakes the body";
    Step();
    // One step of 0.02 s at 1 unit a second.
    EXPECT_NEAR(crate.transform().position().x, 0.02f, 1e-5f);
}

TEST_F(BodiesTest, ARigidbodyThatLeavesHandsItsCollidersToStaticBodiesAndKeepsItsMotion) {
    GameObject& crate = Box("crate", {0, 0}, {1, 1}, BodyType::Dynamic, false, 0.0f);
    auto* body = crate.GetComponent<Rigidbody2D>();
    auto* collider = crate.GetComponent<BoxCollider2D>();
    body->SetVelocity({1, 0});
    EXPECT_EQ(collider->attachedRigidbody(), body);

    // Disabling the rigidbody takes effect at once: the checks up to the next Step run without
    // one. The collider stays in the world and changes from the dynamic body to a static one.
    body->SetEnabled(false);
    EXPECT_FALSE(body->isSimulated());
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->isSimulated()) << "now a static collider";
    // The body still has its velocity of 1 stored, so this step shows that a disabled rigidbody no
    // longer moves its object.
    Step();
    EXPECT_EQ(crate.transform().position(), (Vec2{0, 0}));

    body->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    // The velocity set before disabling survives, and the step below moves the crate by 1 * 0.02.
    EXPECT_EQ(body->velocity(), (Vec2{1, 0}));
    Step();
    EXPECT_NEAR(crate.transform().position().x, 0.02f, 1e-5f);
    EXPECT_EQ(Physics2D::world().BodyCount(), 1u) << "the static body went away";
}

TEST_F(BodiesTest, CollidersFollowScaleFlipsAndChildOffsets) {
    GameObject& enemy = GameObject::Create("enemy");
    enemy.transform().SetPosition({10, 0});
    enemy.transform().SetLocalScale({-2, 2});  // facing left, twice as big
    enemy.AddComponent<Rigidbody2D>(platform::RigidbodyDef{.type = BodyType::Kinematic});
    GameObject& hand = GameObject::Create("hand", &enemy.transform());
    hand.transform().SetLocalPosition({1, 0});
    // The box sits on the child, while the rigidbody belongs to the parent. Both scales apply to
    // its size: 0.5 * 2 = 1 unit each way, so it spans x = 7.5 to 8.5.
    auto& box = hand.AddComponent<BoxCollider2D>(platform::BoxColliderDef{.size = {0.5f, 0.5f}});

    // Local (1, 0) under scale (-2, 2) lies at x = 8; the box is 1 unit wide there.
    EXPECT_TRUE(box.OverlapPoint({8.45f, 0}));
    EXPECT_FALSE(box.OverlapPoint({8.55f, 0}));
    // x = 12 is where the hand would be if the flip were ignored: 10 + 1 * 2.
    EXPECT_FALSE(box.OverlapPoint({12, 0}));

    hand.transform().SetLocalScale({2, 1});
    enemy.transform().SetPosition({20, 0});
    // Point queries see the world's shapes, not the transforms, so the new scale and position are
    // pushed over here without running a step.
    Physics2D::SyncTransforms();
    // Width is 0.5 * 2 * 2 = 2, centred on 20 - 2 = 18, so the box ends at x = 19. Height is 0.5 *
    // 1 * 2 = 1, so it reaches 0.5 above and below.
    EXPECT_TRUE(box.OverlapPoint({18.9f, 0})) << "2 units wide now, around x = 18";
    EXPECT_TRUE(box.OverlapPoint({18, 0.45f}));
    EXPECT_FALSE(box.OverlapPoint({18, 0.55f})) << "one unit high";
}

TEST_F(BodiesTest, AddingARigidbodyLaterTakesOverTheObjectsColliders) {
    GameObject& floor = Box("floor", {0, -1}, {10, 1}, std::nullopt);
    GameObject& crate = Box("crate", {0, 2}, {1, 1}, std::nullopt);
    Step();
    EXPECT_EQ(crate.transform().position().y, 2.0f) << "static so far";

    // A Rigidbody2D added without a definition is dynamic, as the fall below shows.
    auto& body = crate.AddComponent<Rigidbody2D>();
    EXPECT_EQ(crate.GetComponent<BoxCollider2D>()->attachedRigidbody(), &body);
    // Two seconds are ample for a fall of 2 units, which takes about 0.64 s. The crate comes to
    // rest at y = 0, with its lower face on the floor's top at -0.5.
    for (int i = 0; i < 100; ++i) {
        Step();
    }
    EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.02f);
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionEnter crate", "crate CollisionEnter floor"));

    // A kinematic body does not touch the static floor: switching ends the contact.
    body.SetBodyType(BodyType::Kinematic);
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionExit crate", "crate CollisionExit floor"));
    // The crate has not moved away, so becoming dynamic again must begin a new contact, not resume
    // the old one silently.
    body.SetBodyType(BodyType::Dynamic);
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionEnter crate", "crate CollisionEnter floor"));
    (void)floor;
}

TEST_F(BodiesTest, GravityIsAdjustableAndResetBetweenTests) {
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    Physics2D::SetGravity({0, 0});
    GameObject& crate = Box("crate", {0, 0}, {1, 1}, BodyType::Dynamic);
    Step();
    // Without gravity, a body that has no velocity must stay exactly where it was.
    EXPECT_EQ(crate.transform().position(), (Vec2{0, 0}));
    Physics2D::SetGravity({0, -10});
    Step();
    EXPECT_LT(crate.transform().position().y, 0.0f);
    // The reset happens while the crate still exists: its components must survive and get new
    // bodies, and no exit or enter may be reported for the swap.
    Physics2D::ResetForTests();
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_TRUE(crate.GetComponent<Rigidbody2D>()->isSimulated()) << "rebuilt in the new world";
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(BodiesTest, NonFiniteInputIsRefusedWithAWarningAndHarmsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Box("floor", {0, -1}, {10, 1}, std::nullopt);
    GameObject& crate = Box("crate", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject& other = Box("other", {3, 0}, {1, 1}, BodyType::Dynamic);
    auto* body = crate.GetComponent<Rigidbody2D>();
    // Capturing begins after the setup, so the count below covers only the four bad values that
    // follow.
    platform::LogCapture log;

    crate.transform().SetPosition({nan, 0});
    body->SetVelocity({inf, 0});
    body->AddForce({0, nan});
    Physics2D::SetGravity({0, inf});
    // Several steps run before the test replaces the bad position, so a warning repeated on each
    // step would push the count above four.
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(log.Entries().size(), 4u) << "one warning each, not one per step";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'crate'"));
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    // The body keeps a finite position although its transform was given a NaN.
    EXPECT_TRUE(std::isfinite(body->position().x));
    // The neighbour still rests on the floor, so neither the refused gravity nor the crate's bad
    // values reached it.
    EXPECT_NEAR(other.transform().position().y, 0.0f, 0.02f);

    crate.transform().SetPosition({-3, 0});
    Step();
    EXPECT_NEAR(crate.transform().position().x, -3.0f, 1e-4f) << "sane again, it follows";
}

}  // namespace
}  // namespace physics_test
