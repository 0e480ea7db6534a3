/*
 * Checks the Physics2D queries as game code calls them, on objects with colliders and named
 * layers. One small scene serves all tests: a table runs a ray, a circle and a point query under
 * different masks and trigger settings, and single tests cover short ground probes, moved objects
 * and layer names. Results are compared by object name, with an empty string for no result. Apart
 * from one explicit sync, the queries follow the scene's setup or a change to a transform with no
 * physics step between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "physics_fixture.h"
#include "platform/log.h"

namespace physics_test {
namespace {

using platform::Collider2D;
using platform::LayerMask;
using platform::QueryTriggers;
using ::testing::ElementsAreArray;

// Each object gets a layer of its own, so a mask can admit or leave out any one of them.
constexpr int kGround = 8;
constexpr int kPickups = 9;
constexpr int kEnemies = 10;
constexpr int kPlayer = 11;

// Turning null into an empty string lets the tables write "nothing found" as a plain value.
std::string NameOf(const Collider2D* collider) {
    return collider != nullptr ? collider->gameObject().name() : "";
}

/// Ground along y = -1 (top at -0.5), a trigger pickup at x = 2, a solid enemy at x = 4 and the
/// player at the origin, each on its own named layer.
class QueryScene : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base setup resets physics and has to come before anything is created for the scene.
        PhysicsFixture::SetUp();
        LayerMask::SetLayerName(kGround, "Ground");
        LayerMask::SetLayerName(kPickups, "Pickups");
        LayerMask::SetLayerName(kEnemies, "Enemies");
        LayerMask::SetLayerName(kPlayer, "Player");
        // A null body type makes a collider without a rigidbody; the enemy is built the same way.
        Box("ground", {0, -1}, {10, 1}, std::nullopt, false, 1.0f, kGround);
        GameObject& pickup = GameObject::Create("pickup");
        pickup.transform().SetPosition({2, 0});
        pickup.SetLayer(kPickups);
        pickup.AddComponent<CircleCollider2D>(
            platform::CircleColliderDef{.radius = 0.25f, .isTrigger = true});
        Box("enemy", {4, 0}, {1, 1}, std::nullopt, false, 1.0f, kEnemies);
        // The player is centred at x = -1 and spans -1.25 to -0.75. Zero gravity scale keeps it
        // from falling if a step is run.
        Box("player", {-1, 0}, {0.5f, 0.5f}, BodyType::Dynamic, false, 0.0f, kPlayer);
    }
};

// One row of the table. The expected results are object names, and an empty string or list means
// that nothing is found.
struct QueryCase {
    const char* name;
    LayerMask layers;
    QueryTriggers triggers;
    // Matters just for rows that pass UseGlobal; Ignore and Include are expected to override it.
    bool globalHitsTriggers;
    std::string rayHit;
    std::vector<std::string> circle;  // nearest first
    std::string point;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class QueryTableTest : public QueryScene, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTableTest, HonoursLayerMasksAndTriggers) {
    const QueryCase& c = GetParam();
    Physics2D::SetQueriesHitTriggers(c.globalHitsTriggers);
    // From inside the player, which the masks below leave out unless they hold its layer.
    const LayerMask layers = c.layers & LayerMask::AllBut(kPlayer);

    const auto hit = Physics2D::Raycast({-1, 0}, {1, 0}, 10.0f, layers, c.triggers);
    EXPECT_EQ(hit ? NameOf(hit->collider) : "", c.rayHit);
    if (hit) {
        // Near faces: the pickup at 2 - 0.25 = 1.75, the enemy at 4 - 0.5 = 3.5. The ray starts at
        // x = -1, so the distance is one more than x: 2.75 for the pickup, a fraction of 0.275.
        const float face = c.rayHit == "pickup" ? 1.75f : 3.5f;
        EXPECT_NEAR(hit->point.x, face, 1e-3f);
        EXPECT_NEAR(hit->distance, face + 1.0f, 1e-3f);
        EXPECT_NEAR(hit->fraction, (face + 1.0f) / 10.0f, 1e-4f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
        EXPECT_EQ(hit->rigidbody, nullptr);
    }

    std::vector<std::string> circle;
    // Distances from (3, 0.2): the enemy's side 0.5, the ground's top 0.7, the pickup's rim about
    // 1.02 - 0.25 = 0.77. All are within 0.8 and far enough apart to fix the order.
    for (Collider2D* collider : Physics2D::OverlapCircleAll({3, 0.2f}, 0.8f, layers, c.triggers)) {
        circle.push_back(NameOf(collider));
    }
    EXPECT_THAT(circle, ElementsAreArray(c.circle));
    // The single-result call has to agree with the first entry of the full list.
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3, 0.2f}, 0.8f, layers, c.triggers)),
              c.circle.empty() ? "" : c.circle.front());

    // The point is 0.1 from the pickup's centre, inside its radius of 0.25, and no other collider
    // covers it.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0.1f}, layers, c.triggers)), c.point);
}

// The rows "globalOff" and "globalOffButInclude" differ just in the trigger argument, which shows
// that Include wins over the global setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryTableTest,
    ::testing::Values(
        QueryCase{"all",
                  LayerMask::All(),
                  QueryTriggers::UseGlobal,
                  true,
                  "pickup",
                  {"enemy", "ground", "pickup"},
                  "pickup"},
        QueryCase{"ignoreTriggers",
                  LayerMask::All(),
                  QueryTriggers::Ignore,
                  true,
                  "enemy",
                  {"enemy", "ground"},
                  ""},
        QueryCase{"globalOff",
                  LayerMask::All(),
                  QueryTriggers::UseGlobal,
                  false,
                  "enemy",
                  {"enemy", "ground"},
                  ""},
        QueryCase{"globalOffButInclude",
                  LayerMask::All(),
                  QueryTriggers::Include,
                  false,
                  "pickup",
                  {"enemy", "ground", "pickup"},
                  "pickup"},
        QueryCase{
            "ground", LayerMask::Bit(kGround), QueryTriggers::UseGlobal, true, "", {"ground"}, ""},
        QueryCase{"enemiesAndPickups",
                  LayerMask::Bit(kEnemies) | LayerMask::Bit(kPickups),
                  QueryTriggers::UseGlobal,
                  true,
                  "pickup",
                  {"enemy", "pickup"},
                  "pickup"},
        QueryCase{"allButEnemies",
                  LayerMask::AllBut(kEnemies),
                  QueryTriggers::UseGlobal,
                  true,
                  "pickup",
                  {"ground", "pickup"},
                  "pickup"},
        QueryCase{"none", LayerMask::None(), QueryTriggers::UseGlobal, true, "", {}, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryScene, GroundProbeHitsOnlyWithinReach) {
    // Looks the layer up by name, so it depends on the names registered in SetUp.
    const LayerMask ground = LayerMask::GetMask({"Ground"});
    struct Probe {
        float y;
        bool hits;
    };
    // Ground top at -0.5; a probe of 0.1 down from the feet, which lie inside the player.
    for (const Probe& p :
         {Probe{-0.45f, true}, Probe{-0.41f, true}, Probe{-0.38f, false}, Probe{-0.6f, true}}) {
        // From -0.41 the ray ends at -0.51 and crosses the top at -0.5; from -0.38 it ends at
        // -0.48 and falls short.
        const auto hit = Physics2D::Raycast({0, p.y}, {0, -1}, 0.1f, ground);
        EXPECT_EQ(hit.has_value(), p.hits) << "feet at " << p.y;
        // The start at -0.6 is already inside the ground, so its hit is not at the top surface and
        // these checks do not apply.
        if (hit && p.y > -0.5f) {
            EXPECT_NEAR(hit->point.y, -0.5f, 1e-4f);
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        }
    }
    const auto inside = Physics2D::Raycast({0, -0.6f}, {0, -1}, 0.1f, ground);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->distance, 0.0f) << "a ray starting inside the ground hits it at once";
}

TEST_F(QueryScene, QueriesSeeObjectsMovedByGameCodeSinceTheLastStep) {
    GameObject* enemy = GameObject::Find("enemy");
    enemy->transform().SetPosition({8, 0});
    // No step has run since the move; the query itself must bring the collider up to date.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({8, 0})), "enemy");
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);

    // With automatic syncing off, queries go on seeing the collider where it last was until
    // SyncTransforms is called.
    Physics2D::SetAutoSyncTransforms(false);
    enemy->transform().SetPosition({-8, 0});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({8, 0})), "enemy") << "until synchronised";
    Physics2D::SyncTransforms();
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-8, 0})), "enemy");

    // The layer is changed while syncing is still off, and turning it back on is enough for the
    // next query to see the new layer.
    enemy->SetLayer(kPickups);
    Physics2D::SetAutoSyncTransforms(true);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-8, 0}, LayerMask::Bit(kPickups))), "enemy");
}

TEST_F(QueryScene, LayerNamesResolveAndUnknownNamesAreReported) {
    EXPECT_EQ(LayerMask::NameToLayer("Player"), kPlayer);
    EXPECT_EQ(LayerMask::LayerToName(kGround), "Ground");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}),
              LayerMask::Bit(kGround) | LayerMask::Bit(kPlayer));
    // Has to exist before the lookups below, so that their warnings are captured.
    platform::LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    // An unknown name adds nothing to the mask. If the -1 from NameToLayer were used as a bit
    // number, the mask would be wrong.
    EXPECT_EQ(LayerMask::GetMask({"Lava"}), LayerMask::None());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Lava"));
    // Layers run from 0 to 31. A number past the end gives an empty mask instead of an
    // out-of-range shift.
    EXPECT_EQ(LayerMask::Bit(32), LayerMask::None());
}

}  // namespace
}  // namespace physics_test
