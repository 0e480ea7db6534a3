/*
 * Pins down when component callbacks run and when objects really go away. Components write their
 * callbacks to a shared journal, the tests advance time by calling the frame loop by hand, and the
 * journal is then compared line by line. Within a frame, pending Start calls come first, then
 * Update, then LateUpdate, and last the sweep that removes what Destroy has marked. Since the
 * sweep frees objects, tests hold handles, not references, to whatever they check afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/runtime/probe.h"
#include "platform/time.h"

namespace {

using platform::Component;
using platform::Destroy;
using platform::FrameLoop;
using platform::GameObject;
using platform::Handle;
using probe::Journal;
using probe::Probe;
using Lines = std::vector<std::string>;

// A fixed step passed in by hand, so no result depends on the real clock.
constexpr float kFrame = 1.0f / 60.0f;

// The journal outlives a single test, so it is cleared on both sides. The runtime member is built
// before SetUp and destroyed after TearDown, and whatever it might write at either point is wiped
// by the next SetUp.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
    platform::ScopedRuntime runtime_;
};

// Runs a function from inside Update, once, on the frame it is armed.
class Hook : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            // The function is moved out and the member emptied before the call, so that it runs
            // once and may itself arm the hook again. The explicit null is needed because a
            // moved-from std::function is left in an unspecified state.
            auto run = std::move(onUpdate);
            onUpdate = nullptr;
            run();
        }
    }
};

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
    GameObject& object = GameObject::Create("probe");
    Probe& probe = object.AddComponent<Probe>("p");
    // On an active object, Awake and OnEnable run inside AddComponent itself; Start waits for the
    // next frame.
    EXPECT_EQ(Journal(), (Lines{"p:Awake", "p:OnEnable"}));

    FrameLoop::Frame(kFrame);
    FrameLoop::Frame(kFrame);
    // Switching off and on repeats OnDisable and OnEnable at once, but not Awake or Start.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    FrameLoop::Frame(kFrame);
    const std::size_t before = Journal().size();
    Destroy(object);
    EXPECT_EQ(Journal().size(), before) << "Destroy only marks";
    // The marked object still gets Update and LateUpdate in this frame; OnDisable and OnDestroy
    // come at its end.
    FrameLoop::Frame(kFrame);

    EXPECT_EQ(Journal(),
              (Lines{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate", "p:Update",
                     "p:LateUpdate", "p:OnDisable", "p:OnEnable", "p:Update", "p:LateUpdate",
                     "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject& object = GameObject::Create("sleeper");
    // Switched off before the component is added, otherwise Awake would run right there.
    object.SetActive(false);
    object.AddComponent<Probe>("p");
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(Journal().empty());

    object.SetActive(true);
    FrameLoop::Frame(kFrame);
    // The second activation brings only OnEnable, since Awake and Start run once in a component's
    // life.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                "p:OnDisable", "p:OnEnable"}));
}

TEST_F(Lifecycle, NeverAwokenComponentGetsNoDestroyCallbacks) {
    GameObject& object = GameObject::Create("sleeper");
    object.SetActive(false);
    object.AddComponent<Probe>("p");
    // OnDisable and OnDestroy are owed only to a component that has been awake, so the sweep
    // removes this one silently.
    Destroy(object);
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenAndRestores) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Probe>("c");
    Journal().clear();

    parent.SetActive(false);
    // The child's own flag does not change; only the state worked out through its parents does.
    // That is why it comes back by itself with the parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    FrameLoop::Frame(kFrame);
    parent.SetActive(true);
    // Start is absent: the only frame ran while the child was inactive, and none follows the
    // reactivation.
    EXPECT_EQ(Journal(), (Lines{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject& spawner = GameObject::Create("spawner");
    Hook& hook = spawner.AddComponent<Hook>();
    FrameLoop::Frame(kFrame);
    hook.onUpdate = [] {
        GameObject::Create("spawned").AddComponent<Probe>("s");
        Journal().push_back("spawned");
    };
    FrameLoop::Frame(kFrame);
    // Awake and OnEnable ran inside AddComponent, before "spawned" was written, though the frame
    // was in the middle of its updates.
    EXPECT_EQ(Journal(), (Lines{"s:Awake", "s:OnEnable", "spawned"}));
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(Journal(),
              (Lines{"s:Awake", "s:OnEnable", "spawned", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateKeepsTheFrameRunningThenRemoves) {
    // Three updaters; the first destroys the second and third during its Update. They still
    // update this frame (destroy is deferred), then vanish at the end of the frame.
    GameObject& killer = GameObject::Create("killer");
    Hook& hook = killer.AddComponent<Hook>();
    GameObject& a = GameObject::Create("a");
    Probe& probeA = a.AddComponent<Probe>("a");
    // A child of a, so destroying a takes this one along.
    GameObject& b = GameObject::Create("b", &a.transform());
    Probe& probeB = b.AddComponent<Probe>("b");
    // The references above dangle once the sweep has run; only the handles may be read after that.
    const Handle<Probe> handleA(probeA);
    const Handle<Probe> handleB(probeB);
    const Handle<GameObject> objectB(b);
    FrameLoop::Frame(kFrame);

    hook.onUpdate = [&] { Destroy(a); };
    Journal().clear();
    FrameLoop::Frame(kFrame);
    // The sweep goes in two passes, parent before child in each: OnDisable for both, then
    // OnDestroy for both. No component is destroyed while another in the same tree is still
    // enabled.
    EXPECT_EQ(Journal(), (Lines{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                "a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    EXPECT_FALSE(handleA);
    EXPECT_FALSE(handleB);
    EXPECT_FALSE(objectB);
    Journal().clear();
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, ListsGrowingDuringUpdateAreSafe) {
    // Re-enabling started components from Update appends to the list being iterated (and may
    // reallocate it); they resume on the next frame.
    std::vector<Probe*> probes;
    for (int i = 0; i < 64; ++i) {
        probes.push_back(&GameObject::Create("p").AddComponent<Probe>("p"));
    }
    Hook& hook = GameObject::Create("hook").AddComponent<Hook>();
    // Runs Start for the probes and gives each its first update, so that enabling them again later
    // concerns components already started.
    FrameLoop::Frame(kFrame);
    for (Probe* probe : probes) {
        probe->SetEnabled(false);
    }
    hook.onUpdate = [&] {
        for (Probe* probe : probes) {
            probe->SetEnabled(true);
        }
    };
    FrameLoop::Frame(kFrame);
    // Still 1: enabled in the middle of the frame, they do not join the pass already under way.
    EXPECT_EQ(probes.front()->updates, 1);
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(probes.front()->updates, 2);
    EXPECT_EQ(probes.back()->updates, 2);
}

// A raw pointer becomes a handle only when asked to; a reference or a derived handle converts.
static_assert(!std::is_convertible_v<GameObject*, Handle<GameObject>>);
static_assert(!std::is_convertible_v<Probe*, Handle<Component>>);
// Constructible but, as checked above, not convertible: together these two pin the pointer
// constructor as explicit.
static_assert(std::is_constructible_v<Handle<GameObject>, GameObject*>);
static_assert(std::is_convertible_v<GameObject&, Handle<GameObject>>);
static_assert(std::is_convertible_v<Handle<Probe>, Handle<Component>>);

TEST_F(Lifecycle, HandlesReadNullOnceTheSweepHasRun) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Probe& probe = child.AddComponent<Probe>();
    const Handle<GameObject> parentHandle = parent.handle();
    const Handle<GameObject> childHandle(child);
    const Handle<Probe> probeHandle(probe);
    // A handle to the base type made from a derived one follows the same component, and must turn
    // null with it.
    const Handle<Component> baseHandle = probeHandle;

    Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still alive until the end of the frame";
    EXPECT_TRUE(child.isDestroying()) << "children go with their parent";
    FrameLoop::Frame(kFrame);

    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(probeHandle.Get(), nullptr);
    EXPECT_EQ(baseHandle.Get(), nullptr);
    EXPECT_TRUE(probeHandle == nullptr);

    // A new object may reuse the slot; the old handle must not see it.
    GameObject& fresh = GameObject::Create("fresh");
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(Handle<GameObject>(fresh).Get(), &fresh);
}

TEST_F(Lifecycle, HandlesStayNullAcrossARuntimeReset) {
    const Handle<GameObject> before(GameObject::Create("before"));
    // Drops the objects without a frame or a Destroy call. The old handle must stay null even when
    // the next object takes the same place.
    platform::ResetRuntime();
    GameObject& after = GameObject::Create("after");
    EXPECT_FALSE(before);
    EXPECT_TRUE(Handle<GameObject>(after));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject& object = GameObject::Create("holder");
    Probe& probe = object.AddComponent<Probe>("p");
    const Handle<Probe> handle(probe);
    FrameLoop::Frame(kFrame);
    Journal().clear();
    Destroy(probe);
    FrameLoop::Frame(kFrame);
    // Destroying a component is deferred like destroying an object: it finishes the frame before
    // its last two callbacks.
    EXPECT_EQ(Journal(), (Lines{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(object.handle());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject& object = GameObject::Create("timed");
    const Handle<GameObject> handle(object);
    // Five frames of 0.02 add up to 0.1, but the object outlives the fifth. Two paused frames add
    // no game time, and the next running frame removes it.
    Destroy(object, 0.1f);
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::Frame(0.02f);
    }
    EXPECT_TRUE(handle) << "0.1 s reached only at the end of frame 5";
    platform::Time::SetTimeScale(0.0f);
    FrameLoop::Frame(0.02f);
    FrameLoop::Frame(0.02f);
    EXPECT_TRUE(handle) << "paused game time does not run the delay out";
    platform::Time::SetTimeScale(1.0f);
    FrameLoop::Frame(0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, DisablingAnotherComponentMidUpdateSkipsIt) {
    GameObject& object = GameObject::Create("o");
    Hook& hook = object.AddComponent<Hook>();
    Probe& later = object.AddComponent<Probe>("later");
    FrameLoop::Frame(kFrame);
    Journal().clear();
    // The hook was added first and so updates first. The probe then loses both Update and
    // LateUpdate of the same frame, as disabling is not deferred the way destroying is.
    hook.onUpdate = [&] { later.SetEnabled(false); };
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(Journal(), (Lines{"later:OnDisable"}));
}

// On destruction: creates an object, destroys another, and rescues a child from the dying tree.
struct Messy : Component {
    GameObject* victim = nullptr;
    GameObject* rescued = nullptr;
    // Detaches the child in OnDisable, which comes before the OnDestroy pass, so the child can
    // still leave the dying tree.
    void OnDisable() override {
        if (rescued != nullptr) {
            rescued->transform().SetParent(nullptr);
        }
    }
    void OnDestroy() override {
        // Parented to the dying object, so it must go in the same sweep; the next one has no
        // parent and must live on.
        GameObject::Create("born-in-teardown", &transform()).AddComponent<Probe>("born");
        GameObject::Create("orphan").AddComponent<Probe>("orphan");
        if (victim != nullptr) {
            Destroy(*victim);
        }
    }
};

TEST_F(Lifecycle, CallbacksDuringTeardownAreSafe) {
    GameObject& root = GameObject::Create("root");
    Messy& messy = root.AddComponent<Messy>();
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Probe>("victim");
    GameObject& rescued = GameObject::Create("rescued", &root.transform());
    rescued.AddComponent<Probe>("rescued");
    messy.victim = &victim;
    messy.rescued = &rescued;
    const Handle<GameObject> victimHandle(victim);
    Journal().clear();

    Destroy(root);
    FrameLoop::Frame(kFrame);

    // The victim was marked while the sweep was already running, so the sweep has to pick up new
    // marks until none are left.
    EXPECT_FALSE(victimHandle) << "destroyed from OnDestroy, swept in the same frame";
    EXPECT_EQ(GameObject::Find("born-in-teardown"), nullptr) << "a child added while dying dies";
    ASSERT_NE(GameObject::Find("orphan"), nullptr);
    ASSERT_EQ(GameObject::Find("rescued"), &rescued);
    // The rescued child must be running again, not merely alive: its callbacks may show a disable,
    // but no destroy.
    EXPECT_TRUE(rescued.GetComponent<Probe>()->isActiveAndEnabled());
    const auto& journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "rescued:OnDestroy"), 0);
    // Exactly one, since an object added in the middle of the sweep must be neither missed nor
    // destroyed twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "born:OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:OnDestroy"), 1);
}

struct Configured : Component {
    int speed = 0;
    // Starts at -1 to tell "Awake has not run" from "Awake ran and saw a speed of 0".
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
};

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Configured* configured = nullptr;
    {
        // Without the scope, AddComponent would run Awake before the speed is set, and it would
        // see 0. Awake runs when the scope closes, so it must end before the last check.
        platform::BuildScope scope;
        configured = &GameObject::Create("c").AddComponent<Configured>();
        configured->speed = 7;
        EXPECT_EQ(configured->seenInAwake, -1);
    }
    EXPECT_EQ(configured->seenInAwake, 7);
}

TEST_F(Lifecycle, LayerOutsideRangeIsRefused) {
    platform::LogCapture log;
    GameObject& object = GameObject::Create("o");
    object.SetLayer(31);
    object.SetLayer(32);
    object.SetLayer(-1);
    // 31 is the highest layer accepted. A refused value changes nothing; it is not clamped.
    EXPECT_EQ(object.layer(), 31);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "outside 0..31"));
}

struct Quiet : Component {};

// An override the runtime cannot inspect (private) must still be called.
class PrivateUpdater : public Component {
public:
    int updates = 0;

private:
    // Private access only stops outside code from naming the function; a virtual call through the
    // base class still reaches it. Both overrides add to one counter, so a single frame gives 2.
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

TEST_F(Lifecycle, ComponentsWithoutUpdateStayOutOfTheFrameLists) {
    // Indirect check: a thousand quiet components do not break or slow a frame, and a probe
    // among them still updates.
    GameObject& object = GameObject::Create("o");
    for (int i = 0; i < 1000; ++i) {
        object.AddComponent<Quiet>();
    }
    Probe& probe = object.AddComponent<Probe>();
    PrivateUpdater& hidden = object.AddComponent<PrivateUpdater>();
    // Zero means that the type overrides none of the per-frame callbacks, so it need not be listed
    // for them.
    EXPECT_EQ(platform::detail::HooksOf<Quiet>(), 0);
    EXPECT_NE(platform::detail::HooksOf<Probe>(), 0);
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(hidden.updates, 2);
}

}  // namespace

// A component that switches itself, or its object, off in Start must get no Update or
// LateUpdate in that frame nor later, and must start updating once switched back on. A
// sibling that started just before it goes down with the object but keeps running when only
// the component is switched off.
TEST_F(Lifecycle, SwitchedOffInStartGetsNoUpdate) {
    struct SwitchesOff : Probe {
        bool wholeObject = false;
        using Probe::Probe;
        // Calls the base first, so "p:Start" is in the journal before the OnDisable that the
        // switch causes.
        void Start() override {
            Probe::Start();
            if (wholeObject) {
                gameObject().SetActive(false);
            } else {
                SetEnabled(false);
            }
        }
    };
    struct Case {
        bool wholeObject;
        Lines twoFrames;
    };
    // Both components start before either updates, which is why a sibling already started can
    // still go down without an update. With only the component switched off, the sibling updates
    // in both frames.
    const Case cases[] = {
        {false,
         {"sibling:Awake", "sibling:OnEnable", "p:Awake", "p:OnEnable", "sibling:Start", "p:Start",
          "p:OnDisable", "sibling:Update", "sibling:LateUpdate", "sibling:Update",
          "sibling:LateUpdate"}},
        {true,
         {"sibling:Awake", "sibling:OnEnable", "p:Awake", "p:OnEnable", "sibling:Start", "p:Start",
          "sibling:OnDisable", "p:OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wholeObject ? "object" : "component");
        // The cases share one runtime, so each begins with an empty journal and ends by destroying
        // its object.
        Journal().clear();
        GameObject& object = GameObject::Create("o");
        object.AddComponent<Probe>("sibling");
        auto& probe = object.AddComponent<SwitchesOff>("p");
        probe.wholeObject = c.wholeObject;
        FrameLoop::Frame(kFrame);
        FrameLoop::Frame(kFrame);
        EXPECT_EQ(Journal(), c.twoFrames);
        EXPECT_EQ(probe.updates, 0);

        // These lines serve both cases: each setter undoes one kind of switch and has nothing to
        // change in the other. If Start ran a second time it would disable the component again, so
        // one update also shows that Start is not repeated.
        probe.wholeObject = false;
        object.SetActive(true);
        probe.SetEnabled(true);
        FrameLoop::Frame(kFrame);
        EXPECT_EQ(probe.updates, 1);
        Destroy(object);
        FrameLoop::Frame(kFrame);
    }
}
