/*
 * Checks which contact callbacks arrive, at which objects and when, as colliders meet, part,
 * change layer or type, get disabled or are destroyed. Stepping the world only gathers contacts; a
 * separate delivery calls the probes, which append "receiver Kind other" lines to a shared
 * journal. Tests move objects through their transforms, call Step to do both halves, and compare
 * the lines with TakeJournal, which also empties the journal for the next check. Most comparisons
 * ignore order, because the order of delivery within one step is not what they are about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "physics_fixture.h"
#include "platform/log.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

using ContactsTest = PhysicsFixture;

TEST_F(ContactsTest, TriggerEnterAndExitReachBothSidesOnlyWhenDelivered) {
    Box("zone", {0, 0}, {1, 1}, std::nullopt, /*trigger=*/true);
    GameObject& mover = Box("mover", {0.2f, 0}, {0.5f, 0.5f}, BodyType::Dynamic, false, 0.0f);

    // The two halves are called separately here, so that the journal can be inspected between
    // them.
    Physics2D::Step(0.02f);
    EXPECT_THAT(Journal(), IsEmpty()) << "nothing is called back during the step";
    Physics2D::DeliverContacts();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("zone TriggerEnter mover", "mover TriggerEnter zone"));

    Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "an overlap begins once";

    // At x = 3 the mover's left edge is at 2.75, well clear of the zone's right edge at 0.5.
    mover.transform().SetPosition({3, 0});
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("zone TriggerExit mover", "mover TriggerExit zone"));
}

TEST_F(ContactsTest, FallingBoxLandsOnTheFloorAndItsTransformFollows) {
    Box("floor", {0, 0}, {10, 1}, std::nullopt);
    GameObject& crate = Box("crate", {0, 3}, {1, 1}, BodyType::Dynamic);

    // The crate falls 2 units in about 0.64 s, or 32 steps; the rest of the 100 let it settle. It
    // rests at 0.5 + 0.5 = 1, half the floor plus half the crate, and the landing must be reported
    // just once.
    for (int i = 0; i < 100; ++i) {
        Step();
    }
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionEnter crate", "crate CollisionEnter floor"));
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(crate.GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.01f);

    // A teleport by game code reaches the body: it leaves the floor.
    crate.transform().SetPosition({0, 5});
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionExit crate", "crate CollisionExit floor"));
    // One step of falling from rest covers only about 0.004 units, so the crate must be just below
    // 5. A body that had ignored the teleport would still be near 1.
    EXPECT_LT(crate.transform().position().y, 5.0f);
    EXPECT_GT(crate.transform().position().y, 4.9f);
}

TEST_F(ContactsTest, ColliderOnAChildReportsToItsObjectAndToTheRigidbodyObject) {
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition({5, 0});
    player.AddComponent<ContactProbe>();
    // The rigidbody sits on the parent and the collider on the child, so each has a probe to show
    // who is told.
    auto& body = player.AddComponent<Rigidbody2D>(platform::RigidbodyDef{.gravityScale = 0});
    GameObject& feet = GameObject::Create("feet", &player.transform());
    feet.transform().SetLocalPosition({0, -1});
    feet.AddComponent<ContactProbe>();
    auto& collider =
        feet.AddComponent<CircleCollider2D>(platform::CircleColliderDef{.radius = 0.25f});
    Box("coin", {5, -1}, {0.2f, 0.2f}, std::nullopt, /*trigger=*/true);

    EXPECT_EQ(collider.attachedRigidbody(), &body);
    Step();
    // One contact gives three callbacks. The collider's own object and the rigidbody's object both
    // hear of the coin, but the coin hears only once, and the other party it is given is the
    // child's collider.
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("feet TriggerEnter coin", "player TriggerEnter coin",
                                     "coin TriggerEnter feet"));
    // The point lies 0.2 below the circle's centre, inside its radius of 0.25 and below the coin,
    // whose lower edge is at -1.1.
    EXPECT_EQ(Physics2D::OverlapPoint({5, -1.2f}, platform::LayerMask::All(),
                                      platform::QueryTriggers::Ignore),
              &collider);

    // The body's object still hears the exit of a child collider that was switched off.
    collider.SetEnabled(false);
    // The link to the rigidbody is gone before the exit is delivered, so delivery cannot rely on
    // the collider's current attachment to find the player.
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("feet TriggerExit coin", "player TriggerExit coin",
                                     "coin TriggerExit feet"));
}

// One pair of layers to try: layerA goes to the static boxes and layerB to the dynamic ones. The
// flag says whether they are expected to touch.
struct LayerCase {
    const char* name;
    int layerA;
    int layerB;
    bool meet;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, BlocksContactsBetweenLayersThatDoNotMeet) {
    // Both rules are set for every case, so the pairs that should meet are tested with the rules
    // in force.
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::SetLayerCollision(10, 10, false);
    const LayerCase& c = GetParam();
    // Two separate pairs are checked at once: a and b overlap from the start and test triggers,
    // while the crate falling towards the floor tests solid contacts.
    Box("a", {0, 0}, {1, 1}, std::nullopt, /*trigger=*/true, 1.0f, c.layerA);
    Box("b", {0, 0}, {1, 1}, BodyType::Dynamic, false, 0.0f, c.layerB);
    Box("floor", {0, -5}, {4, 1}, std::nullopt, false, 1.0f, c.layerA);
    GameObject& crate = Box("crate", {0, -3}, {1, 1}, BodyType::Dynamic, false, 1.0f, c.layerB);
    // 60 steps are 1.2 s, in which free fall covers about 7 units. An unstopped crate goes from -3
    // to about -10, while a stopped one rests at -4.
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    const auto journal = TakeJournal();
    if (c.meet) {
        // One trigger enter and one collision enter, each reported to both sides.
        EXPECT_EQ(journal.size(), 4u);
        EXPECT_GT(crate.transform().position().y, -5.0f);
    } else {
        EXPECT_THAT(journal, IsEmpty());
        EXPECT_LT(crate.transform().position().y, -6.0f) << "fell through the floor";
    }
    // The layers are passed in the opposite order to show that the matrix is symmetric.
    EXPECT_EQ(Physics2D::GetLayerCollision(c.layerB, c.layerA), c.meet);
}

// The last two cases reuse layers that appear in a rule, showing that a rule blocks just its own
// pair: 8 still meets 10, and 9 still meets itself. The lambda takes the test name from the case,
// so names must be unique and valid in a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"ignoredPair", 8, 9, false},
                                           LayerCase{"ignoredPairReversed", 9, 8, false},
                                           LayerCase{"ignoredWithItself", 10, 10, false},
                                           LayerCase{"otherPair", 8, 10, true},
                                           LayerCase{"sameLayer", 9, 9, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ContactsTest, ChangingAnObjectLayerIsPickedUpBeforeTheNextStep) {
    Physics2D::IgnoreLayerCollision(8, 9);
    Box("zone", {0, 0}, {1, 1}, std::nullopt, true, 1.0f, 8);
    GameObject& mover = Box("mover", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic, false, 0.0f, 9);
    Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    // Nothing moves here. The boxes overlapped all along, so only the new layer can have started
    // the contact.
    mover.SetLayer(0);
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("zone TriggerEnter mover", "mover TriggerEnter zone"));
}

// A body type for the moving trigger, and whether it should notice colliders that have no
// rigidbody.
struct SensingCase {
    const char* name;
    BodyType type;
    bool senses;
};

void PrintTo(const SensingCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticSensingTest : public PhysicsFixture,
                          public ::testing::WithParamInterface<SensingCase> {};

TEST_P(StaticSensingTest, OnlyADynamicBodySensesStaticColliders) {
    // An eraser sweeping over tiles that have no rigidbody.
    Box("tile", {2, 0}, {1, 1}, std::nullopt);
    // Gravity scale 0 keeps a dynamic eraser on its path, so that the two cases differ only in
    // body type.
    GameObject& eraser = Box("eraser", {0, 0}, {0.5f, 2}, GetParam().type, /*trigger=*/true, 0.0f);
    // The eraser goes from x = 0.2 to 4 in strides of 0.2. The tile spans 1.5 to 2.5 and the
    // eraser reaches 0.25 to each side, so they overlap from 1.25 to 2.75: the first position
    // inside is 1.4 and the first one past it is 2.8.
    for (int i = 1; i <= 20; ++i) {
        eraser.transform().SetPosition({0.2f * static_cast<float>(i), 0});
        Step();
    }
    const auto journal = TakeJournal();
    if (GetParam().senses) {
        // Order matters here: the enters must come before the exits, and the tile hears first each
        // time.
        EXPECT_THAT(journal, ElementsAre("tile TriggerEnter eraser", "eraser TriggerEnter tile",
                                         "tile TriggerExit eraser", "eraser TriggerExit tile"));
    } else {
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_NEAR(eraser.transform().position().y, 0.0f, 1e-6f) << "gravity scale 0";
}

INSTANTIATE_TEST_SUITE_P(Cases, StaticSensingTest,
                         ::testing::Values(SensingCase{"dynamicWithoutGravity", BodyType::Dynamic,
                                                       true},
                                           SensingCase{"kinematic", BodyType::Kinematic, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ContactsTest, DestroyingDuringACallbackIsSafeAndSilencesTheDestroyed) {
    GameObject& player = Box("player", {0, 0}, {1, 1}, BodyType::Dynamic, false, 0.0f);
    GameObject& coin = Box("coin", {0.3f, 0}, {0.2f, 0.2f}, std::nullopt, true);
    GameObject& gem = Box("gem", {-0.3f, 0}, {0.2f, 0.2f}, std::nullopt, true);
    // The handle turns false once its object has been swept, which a plain reference could not
    // show.
    const platform::Handle<GameObject> coinHandle(coin);
    // Pickups destroy themselves when touched; a second probe on each must hear nothing more.
    for (GameObject* pickup : {&coin, &gem}) {
        // This must run before the second probe is added, while GetComponent has only one to find.
        // The lambda copies the pointer, because the loop variable is gone by the time the
        // callback runs.
        pickup->GetComponent<ContactProbe>()->onEnter = [pickup](platform::Collider2D&) {
            platform::Destroy(*pickup);
        };
        // The label sets this probe's lines apart: a callback reaching it would show up as "late
        // coin TriggerEnter player" and break the match below.
        pickup->AddComponent<ContactProbe>("late " + pickup->name());
    }
    Step();
    const auto journal = TakeJournal();
    // Destroying a pickup silences its remaining components but not the player, who is still told
    // about both.
    EXPECT_THAT(journal,
                UnorderedElementsAre("coin TriggerEnter player", "player TriggerEnter coin",
                                     "gem TriggerEnter player", "player TriggerEnter gem"))
        << "both pickups touched in the same step are collected";

    EndFrame();
    EXPECT_FALSE(coinHandle) << "swept";
    // Destroying a touching collider ends its contact, and these steps give a late exit the chance
    // to appear.
    Step();
    Step();
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "no exit names a destroyed collider";
    // Only the player's own box is left in the world.
    EXPECT_EQ(Physics2D::world().ShapeCount(), 1u);
    (void)player;
}

TEST_F(ContactsTest, DestroyingTheOtherPartyDuringACallbackStopsItsDeliveries) {
    GameObject& player = Box("player", {0, 0}, {1, 1}, BodyType::Dynamic, false, 0.0f);
    GameObject& spike = Box("spike", {0.3f, 0}, {0.2f, 0.2f}, std::nullopt, true);
    // The second trigger touches the player in the same step, so a delivery is still to be decided
    // when the spike destroys the player, whichever of the two comes first.
    Box("saw", {-0.3f, 0}, {0.2f, 0.2f}, std::nullopt, true);
    GameObject* doomed = &player;
    spike.GetComponent<ContactProbe>()->onEnter = [doomed](platform::Collider2D&) {
        platform::Destroy(*doomed);
    };
    Step();
    const auto journal = TakeJournal();
    // The probe writes its line before it runs onEnter, so this entry marks the moment of
    // destruction. Lines for the player before it are legitimate.
    const auto killed = std::find(journal.begin(), journal.end(), "spike TriggerEnter player");
    ASSERT_NE(killed, journal.end());
    for (auto it = killed; it != journal.end(); ++it) {
        EXPECT_FALSE(it->starts_with("player ")) << *it << " after the player was destroyed";
    }
    // The search covers the whole journal because the saw may be served before or after the spike.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "saw TriggerEnter player"), journal.end())
        << "the far side still hears of a party being destroyed";
    EndFrame();
    Step();
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

// A way of taking the zone out of the world, with the exit lines it should produce.
struct DisableCase {
    const char* name;
    bool deactivateObject;  // else disable only the collider
    std::vector<std::string> exits;
};

void PrintTo(const DisableCase& c, std::ostream* os) {
    *os << c.name;
}

class DisableTest : public PhysicsFixture, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisableTest, ATouchingColliderThatLeavesYieldsExitsToEnabledComponents) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, std::nullopt, true);
    Box("mover", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic, false, 0.0f);
    Step();
    // Drops the enter lines, so that the next comparison sees the exits alone.
    TakeJournal();

    // Fetched before the change, so the same pointer serves to check the collider and to switch it
    // back on.
    auto* collider = zone.GetComponent<BoxCollider2D>();
    if (GetParam().deactivateObject) {
        zone.SetActive(false);
    } else {
        collider->SetEnabled(false);
    }
    // The collider leaves the simulation at once, though its exits are only delivered with the
    // next step.
    EXPECT_FALSE(collider->isSimulated());
    Step();
    EXPECT_THAT(TakeJournal(), UnorderedElementsAreArray(GetParam().exits));

    if (GetParam().deactivateObject) {
        zone.SetActive(true);
    } else {
        collider->SetEnabled(true);
    }
    // Nothing moved in between, but coming back counts as a new contact with its own enter on both
    // sides.
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("zone TriggerEnter mover", "mover TriggerEnter zone"));
}

// With only the collider disabled, the zone's probe is still enabled and hears the exit.
// Deactivating the object silences that probe too, so the mover alone is told.
INSTANTIATE_TEST_SUITE_P(Cases, DisableTest,
                         ::testing::Values(DisableCase{"collider",
                                                       false,
                                                       {"zone TriggerExit mover",
                                                        "mover TriggerExit zone"}},
                                           DisableCase{"object", true, {"mover TriggerExit zone"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ContactsTest, MakingASolidColliderATriggerEndsTheCollisionAndDropsThroughTheFloor) {
    Box("floor", {0, 0}, {10, 1}, std::nullopt);
    // The player starts flush with the floor, its lower face at 0.5 on the floor's top at 0.5, so
    // the first step already reports the landing.
    GameObject& player = Box("player", {0, 1}, {1, 1}, BodyType::Dynamic);
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionEnter player", "player CollisionEnter floor"));

    player.GetComponent<BoxCollider2D>()->SetTrigger(true);
    Step();
    // The boxes still touch when the kind of contact changes, so one step must end the collision
    // and begin the trigger overlap, for both sides.
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionExit player", "player CollisionExit floor",
                                     "floor TriggerEnter player", "player TriggerEnter floor"));
    for (int i = 0; i < 50; ++i) {
        Step();
    }
    // One second of free fall is about 4.9 units, which takes the player from 1 to well below -2.
    EXPECT_LT(player.transform().position().y, -2.0f);
}

TEST_F(ContactsTest, AStaticTriggerMovedOntoASleepingBodyStillWakesItAndIsSensed) {
    Box("floor", {0, 0}, {10, 1}, std::nullopt);
    GameObject& player = Box("player", {0, 1}, {1, 1}, BodyType::Dynamic);
    GameObject& coin = Box("coin", {4, 1}, {0.2f, 0.2f}, std::nullopt, true);
    auto* body = player.GetComponent<Rigidbody2D>();
    // Stops as soon as the body falls asleep; the cap keeps a body that never sleeps from looping
    // forever, and the assertion after it then fails the test.
    for (int i = 0; i < 100 && body->IsAwake(); ++i) {
        Step();
    }
    ASSERT_TRUE(body->IsSleeping());
    // Clears the landing lines, leaving only what the coin causes.
    TakeJournal();

    // A magnet pulls the coin straight onto the resting player.
    coin.transform().SetPosition({0, 1});
    Step();
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("coin TriggerEnter player", "player TriggerEnter coin"));
}

TEST_F(ContactsTest, DeliveryCannotBeReenteredFromACallback) {
    GameObject& zone = Box("zone", {0, 0}, {1, 1}, std::nullopt, true);
    Box("mover", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic, false, 0.0f);
    zone.GetComponent<ContactProbe>()->onEnter = [](platform::Collider2D&) {
        // Called while the outer delivery is still running. The nested call must log an error and
        // deliver nothing, so each side is still called exactly once.
        Physics2D::DeliverContacts();
    };
    platform::LogCapture log;
    Step();
    EXPECT_EQ(TakeJournal().size(), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "inside a contact callback"));
}

TEST_F(ContactsTest, ContactsFlowThroughTheFrameLoopAtFiftyHertz) {
    // With the stage installed, the frame loop runs the physics, so this test never calls Step
    // itself.
    Physics2D::InstallFrameStage();
    Box("floor", {0, 0}, {10, 1}, std::nullopt);
    // 0.1 m above the floor.
    GameObject& crate = Box("crate", {0, 1.1f}, {1, 1}, BodyType::Dynamic);
    int frames = 0;
    // Ends at the first callback, with a cap of two seconds of frames in case none comes.
    while (Journal().empty() && frames < 120) {
        platform::FrameLoop::Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_THAT(TakeJournal(),
                UnorderedElementsAre("floor CollisionEnter crate", "crate CollisionEnter floor"));
    // The fall takes 6 or 7 steps of 0.02 s (Box2D's contact skin shortens it a little), which
    // 60 frames a second reach after 8 or 9 frames.
    EXPECT_GE(frames, 7);
    // By plain free fall, 0.1 units take about 0.143 s, a little over 7 steps of 0.02 s or 8.6
    // frames. The bounds allow a frame or so on either side.
    EXPECT_LE(frames, 10);
    EXPECT_LT(crate.transform().position().y, 1.1f);
}

}  // namespace
}  // namespace physics_test
