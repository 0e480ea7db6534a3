/*
 * Exercises the scene-bound and the persistent singleton base through two probe components whose
 * hooks count their calls in static counters. The counters outlive the components they count, so
 * the fixture clears them before a test body runs. Tests create objects directly, then step the
 * runtime with env.Frames, because destruction and scene loads are checked only after a frame has
 * passed.
 */
#include "core/singleton.h"
#include "core/singleton_persistent.h"

#include <gtest/gtest.h>

#include "platform/scenes.h"
#include "runtime_test_env.h"

namespace core {
namespace {

struct Counts {
    int awake = 0;
    int enable = 0;
    int start = 0;
    int destroy = 0;
};

// OnEnable and Start are ordinary component hooks, the two protected ones come from the singleton
// base. Counting both kinds shows whether a duplicate is silenced in all four.
class SceneProbe final : public Singleton<SceneProbe> {
public:
    static inline Counts counts;
    void OnEnable() override { ++counts.enable; }
    void Start() override { ++counts.start; }

protected:
    void OnSingletonAwake() override { ++counts.awake; }
    void OnSingletonDestroy() override { ++counts.destroy; }
};

class PersistentProbe final : public SingletonPersistent<PersistentProbe> {
public:
    static inline Counts counts;

protected:
    void OnSingletonAwake() override { ++counts.awake; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneProbe::counts = {};
        PersistentProbe::counts = {};
    }
    testing::RuntimeEnv env;
};

TEST_F(SingletonTest, ADuplicateDestroysItselfAndDoesNoneOfItsWork) {
    auto& first = platform::GameObject::Create("first").AddComponent<SceneProbe>();
    auto& second = platform::GameObject::Create("second").AddComponent<SceneProbe>();
    platform::Handle<platform::GameObject> secondObject = second.gameObject().handle();
    EXPECT_EQ(SceneProbe::Instance(), &first);
    EXPECT_TRUE(second.isDuplicate());
    // The duplicate can still be queried before this frame, but its object is gone afterwards, so
    // only the handle may be used from here on.
    env.Frames(1);

    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SceneProbe::Instance(), &first);
    EXPECT_EQ(SceneProbe::counts.awake, 1);
    EXPECT_EQ(SceneProbe::counts.enable, 1);
    EXPECT_EQ(SceneProbe::counts.start, 1);
    // The destroy hook belongs to the instance that held the slot; a duplicate going away must not
    // run it.
    EXPECT_EQ(SceneProbe::counts.destroy, 0);
}

TEST_F(SingletonTest, TheSlotEmptiesWithItsObjectAndTheNextInstanceTakesIt) {
    auto& first = platform::GameObject::Create("first").AddComponent<SceneProbe>();
    platform::Destroy(first.gameObject());
    env.Frames(1);
    EXPECT_EQ(SceneProbe::Instance(), nullptr);
    EXPECT_EQ(SceneProbe::counts.destroy, 1);

    auto& next = platform::GameObject::Create("next").AddComponent<SceneProbe>();
    EXPECT_EQ(SceneProbe::Instance(), &next);
    EXPECT_FALSE(next.isDuplicate());
}

TEST_F(SingletonTest, PersistentInstanceIsCreatedOnceAndSurvivesSceneLoads) {
    platform::SceneManager::Register("Empty", [] {});
    PersistentProbe* created = PersistentProbe::Instance();
    ASSERT_NE(created, nullptr);
    // Instance() made this object itself, as no test code added the component, and named it after
    // the type.
    EXPECT_EQ(created->gameObject().name(), "PersistentProbe");
    EXPECT_EQ(PersistentProbe::Instance(), created);

    auto& duplicate = platform::GameObject::Create("extra").AddComponent<PersistentProbe>();
    EXPECT_TRUE(duplicate.isDuplicate());
    platform::SceneManager::LoadScene("Empty");
    env.Frames(1);
    EXPECT_EQ(PersistentProbe::Instance(), created);
    // Still 1: neither the rejected duplicate nor the scene load ran the awake hook again.
    EXPECT_EQ(PersistentProbe::counts.awake, 1);
}

}  // namespace
}  // namespace core
