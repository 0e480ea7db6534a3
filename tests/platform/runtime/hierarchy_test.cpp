/*
 * Builds small trees of GameObjects in a live runtime and checks what their transforms, component
 * lookups and version numbers report. The first tests place and reparent objects, then compare
 * world and local values worked out by hand. The next ones search the trees by path, type and
 * name, with inactive and dying objects mixed in. The last two take version numbers before a
 * change and compare them afterwards, so reading them first is part of the test. Nothing is handed
 * from one test to the next, because the runtime belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vec2;

// GoogleTest constructs a new fixture for each test, so the runtime is set up before the body runs
// and torn down after it. Tests that count objects or look them up by name rely on starting with
// nothing left over.
class Hierarchy : public ::testing::Test {
protected:
    platform::ScopedRuntime runtime_;
};

// Compares by component with a small tolerance, since rotations go through sine and cosine and
// rarely land on exact floats. The failures are non-fatal, so the remaining checks of the test
// still run.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(Hierarchy, WorldValuesComposeThroughParents) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 5});
    parent.transform().SetRotation(90);
    parent.transform().SetLocalScale({2, 2});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0});
    child.transform().SetLocalRotation(30);

    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves by (10, 5) to (10, 7).
    ExpectNear(child.transform().position(), {10, 7});
    EXPECT_NEAR(child.transform().rotation(), 120.0f, 1e-4f);
    ExpectNear(child.transform().lossyScale(), {2, 2});

    child.transform().SetPosition({4, 5});
    ExpectNear(child.transform().position(), {4, 5});
    // Setting a world position solves for the local one: (4, 5) minus (10, 5) is (-6, 0), turned
    // back by 90 degrees it is (0, 6), and halved it is (0, 3).
    ExpectNear(child.transform().localPosition(), {0, 3});
    ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3, -1})),
               {3, -1});
}

TEST_F(Hierarchy, ReparentingKeepsWorldValuesOrLocalOnes) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({3, 0});
    a.transform().SetRotation(45);
    a.transform().SetLocalScale({2, 1});
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({1, 1});

    // Without a second argument the world values are kept, so the local ones must absorb the new
    // parent. The offset (-2, 1) from a, turned back by 45 degrees and divided by the scale (2,
    // 1), gives a local position of about (-0.354, 2.121).
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 1});
    EXPECT_NEAR(b.transform().rotation(), 0.0f, 1e-4f);
    ExpectNear(b.transform().lossyScale(), {1, 1});

    GameObject& c = GameObject::Create("c");
    c.transform().SetLocalPosition({1, 0});
    // Passing false keeps the local values instead, so the object jumps in the world: local (1, 0)
    // now lies at about (4.414, 1.414).
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().localPosition(), {1, 0});
    EXPECT_EQ(a.transform().childCount(), 2);
    // A newly parented object goes to the end of the child list, so b keeps index 0 and c gets 1.
    EXPECT_EQ(a.transform().GetChild(1), &c.transform());

    c.transform().SetParent(nullptr);
    EXPECT_EQ(a.transform().childCount(), 1);
    EXPECT_EQ(c.transform().parent(), nullptr);
}

TEST_F(Hierarchy, ParentingIntoOwnSubtreeIsRefused) {
    platform::LogCapture log;
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform());
    // Either call would close a loop in the parent chain, and a walk up towards the root would
    // then never end. A refused call must leave both existing links as they were.
    root.transform().SetParent(&child.transform());
    root.transform().SetParent(&root.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &root.transform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot parent"));
}

TEST_F(Hierarchy, FindFollowsSlashPaths) {
    GameObject& root = GameObject::Create("root");
    GameObject& panel = GameObject::Create("panel", &root.transform());
    GameObject& title = GameObject::Create("title", &panel.transform());
    // A second child of the same name: the lookup has to return the earlier sibling.
    GameObject::Create("title", &panel.transform());
    // Path lookup passes through inactive objects, unlike GameObject::Find, which skips them.
    panel.SetActive(false);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    // Each segment names a direct child, so "title" alone misses the grandchild. An empty segment
    // matches nothing, which rules out the empty path, doubled slashes, and leading or trailing
    // ones.
    const Case cases[] = {
        {"panel", &panel},         {"panel/title", &title}, {"panel/missing", nullptr},
        {"title", nullptr},        {"", nullptr},           {"panel//title", nullptr},
        {"panel/title/", nullptr}, {"/panel", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.transform().Find(c.path), c.expected) << c.path;
    }
}

TEST_F(Hierarchy, SiblingOrderCanBeChanged) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject& c = GameObject::Create("c", &root.transform());
    // The order goes from a, b, c to c, a, b, and after the next call to c, b, a.
    c.transform().SetAsFirstSibling();
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    // An index past the end is clamped to the last place, here 2, giving c, a, b.
    b.transform().SetSiblingIndex(99);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
}

// The id tells which instance a lookup returned, where a plain null check could not.
struct Marker : platform::Component {
    explicit Marker(int id = 0) : id(id) {}
    int id;
};
// Derives from Marker so that a search for the base type has a subclass to match as well.
struct SpecialMarker : Marker {
    SpecialMarker() : Marker(99) {}
};

TEST_F(Hierarchy, ComponentLookupsSearchTheRightObjects) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &mid.transform());
    // The middle object gets no marker, so lookups starting there must travel up to 1 or down to
    // 3.
    root.AddComponent<Marker>(1);
    leaf.AddComponent<Marker>(3);
    leaf.AddComponent<SpecialMarker>();

    EXPECT_EQ(leaf.GetComponent<Marker>()->id, 3);
    // The subclass counts as a Marker too. The single lookup above returns the one added first, 3
    // rather than 99.
    EXPECT_EQ(leaf.GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(leaf.GetComponent<SpecialMarker>()->id, 99);
    EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(mid.GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>()->id, 3);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 3u);

    leaf.SetActive(false);
    // The search downwards skips inactive objects unless true is passed.
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(true)->id, 3);
}

TEST_F(Hierarchy, FindObjectOfTypeSkipsInactiveAndDyingObjects) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Marker>(1);
    hidden.SetActive(false);
    GameObject& dying = GameObject::Create("dying");
    dying.AddComponent<Marker>(2);
    // No frame runs after this call, so the lookups below must pass over the object while its
    // destruction is still pending.
    platform::Destroy(dying);
    GameObject& live = GameObject::Create("live");
    live.AddComponent<Marker>(3);

    EXPECT_EQ(platform::FindObjectOfType<Marker>()->id, 3);
    // Including inactive objects brings back the hidden marker, 1, but still not the dying one.
    EXPECT_EQ(platform::FindObjectOfType<Marker>(true)->id, 1);
    EXPECT_EQ(platform::FindObjectsOfType<Marker>().size(), 1u);
    // Matching works from subclass to base only: plain Markers do not answer a search for
    // SpecialMarker.
    EXPECT_EQ(platform::FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_EQ(GameObject::Find("live"), &live);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

// Two trees side by side, as the interface's canvas and the world's tiles are.
struct Trees {
    // The members are references, so one must not be used after a change has destroyed its object.
    GameObject& ui;
    GameObject& panel;
    GameObject& label;
    GameObject& icon;
    GameObject& world;
    GameObject& tile;
};

class Tag : public platform::Component {};

// The label carries a Tag from the start so that there is one to remove, and it comes before the
// icon so that moving the icon to index 0 really changes the order.
Trees MakeTrees() {
    GameObject& ui = GameObject::Create("ui");
    GameObject& panel = GameObject::Create("panel", &ui.transform());
    GameObject& label = GameObject::Create("label", &panel.transform());
    GameObject& icon = GameObject::Create("icon", &panel.transform());
    label.AddComponent<Tag>();
    GameObject& world = GameObject::Create("world");
    GameObject& tile = GameObject::Create("tile", &world.transform());
    return {ui, panel, label, icon, world, tile};
}

// Runs one frame, so that a destruction requested just before is carried out by the time versions
// are read.
void EndFrame() {
    platform::FrameLoop::Frame(1.0f / 60.0f);
}

TEST_F(Hierarchy, TreeVersionMovesForTheChangedTreeAlone) {
    struct Change {
        std::string name;
        std::function<void(Trees&)> apply;
    };
    const std::vector<Change> changes = {
        {"child created", [](Trees& t) { GameObject::Create("new", &t.panel.transform()); }},
        {"child deactivated", [](Trees& t) { t.label.SetActive(false); }},
        {"component added", [](Trees& t) { t.icon.AddComponent<Tag>(); }},
        {"component removed",
         [](Trees& t) {
             platform::Destroy(*t.label.GetComponent<Tag>());
             EndFrame();
         }},
        {"child destroyed",
         [](Trees& t) {
             platform::Destroy(t.label);
             EndFrame();
         }},
        {"siblings reordered", [](Trees& t) { t.icon.transform().SetSiblingIndex(0); }},
        {"child moved inside the tree",
         [](Trees& t) { t.label.transform().SetParent(&t.ui.transform()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Trees trees = MakeTrees();
        // Taken from a leaf on purpose: the check below reads the root and must get the same
        // number.
        const std::uint64_t ui = platform::TreeVersion(trees.label);
        const std::uint64_t world = platform::TreeVersion(trees.tile);
        EXPECT_EQ(platform::TreeVersion(trees.ui), ui) << "one version for the whole tree";
        const std::uint64_t everything = platform::HierarchyVersion();
        change.apply(trees);
        // Read through the panel, because one of the changes has destroyed the label by now.
        EXPECT_NE(platform::TreeVersion(trees.panel), ui);
        EXPECT_EQ(platform::TreeVersion(trees.tile), world);
        EXPECT_NE(platform::HierarchyVersion(), everything);
    }
}

TEST_F(Hierarchy, TreeVersionMovesForBothTreesAnObjectMovesBetween) {
    Trees trees = MakeTrees();
    const std::uint64_t ui = platform::TreeVersion(trees.ui);
    const std::uint64_t world = platform::TreeVersion(trees.world);
    trees.tile.transform().SetParent(&trees.panel.transform());
    EXPECT_NE(platform::TreeVersion(trees.ui), ui) << "joined";
    EXPECT_NE(platform::TreeVersion(trees.world), world) << "left";

    // Back out to the root: the tile becomes a tree of its own, unlike any tree before.
    const std::uint64_t joined = platform::TreeVersion(trees.ui);
    trees.tile.transform().SetParent(nullptr);
    EXPECT_NE(platform::TreeVersion(trees.ui), joined);
    // A repeated number would let anything that compares versions mistake the new tree for one it
    // had already seen.
    for (const std::uint64_t earlier : {ui, world, joined}) {
        EXPECT_NE(platform::TreeVersion(trees.tile), earlier);
    }
}

}  // namespace
