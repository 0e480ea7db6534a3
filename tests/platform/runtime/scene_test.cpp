/*
 * Checks when scene switches happen, what survives them and how templates build instances. Scenes
 * are registered as builder callbacks. Outside a frame LoadScene switches at once; from an Update
 * or a builder the request waits for the switch point, which comes after LateUpdate.
 * LoadSceneAsync needs a frame as well and can be held back. A switch removes the old scene's
 * objects, except those passed to DontDestroyOnLoad, before sceneLoaded is raised for the new
 * scene. The fixture collects the loaded names, and the shared probe journal gives the order of
 * callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/runtime/probe.h"
#include "platform/scenes.h"

namespace {

using platform::FrameLoop;
using platform::GameObject;
using platform::Handle;
using platform::SceneManager;
using platform::Templates;

constexpr float kFrame = 1.0f / 60.0f;

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives each test. Fixture members are destroyed after
        // TearDown, so anything recorded that late is dropped only here.
        probe::Journal().clear();
        for (const char* name : {"Menu", "Game"}) {
            // Copying the pointer is enough, as the names are string literals and live as long as
            // the program.
            SceneManager::Register(name,
                                   [name] { GameObject::Create(std::string(name) + "-root"); });
        }
        listener_ = SceneManager::sceneLoaded().Add(
            [this](const std::string& scene) { loaded_.push_back(scene); });
    }
    void TearDown() override { probe::Journal().clear(); }

    platform::ScopedRuntime runtime_;
    std::vector<std::string> loaded_;
    platform::ListenerId listener_ = 0;
};

TEST_F(Scenes, SynchronousLoadOutsideAFrameSwitchesAtOnce) {
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("Menu-root"), nullptr);
    EXPECT_EQ(loaded_, (std::vector<std::string>{"Menu"}));
}

class Loader : public platform::Component {
public:
    std::string target;
    std::string seenInUpdate;
    void Update() override {
        // Read before the load is requested, so it tells which scene was active when this frame's
        // updates ran.
        seenInUpdate = SceneManager::ActiveSceneName();
        if (!target.empty()) {
            SceneManager::LoadScene(target);
            // Makes the request once; otherwise each later Update would ask for the same scene
            // again.
            target.clear();
        }
    }
};

TEST_F(Scenes, LoadDuringAFrameWaitsForTheSwitchPoint) {
    SceneManager::LoadScene("Menu");
    GameObject& keeper = GameObject::Create("keeper");
    Loader& loader = keeper.AddComponent<Loader>();
    // The switch would otherwise destroy the loader, which the checks below still read.
    platform::DontDestroyOnLoad(keeper);
    FrameLoop::Frame(kFrame);
    loader.target = "Game";
    FrameLoop::Frame(kFrame);
    // Update asked for Game in this very frame and still saw Menu, yet the switch was done by the
    // time Frame returned.
    EXPECT_EQ(loader.seenInUpdate, "Menu");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(GameObject::Find("Menu-root"), nullptr);
    EXPECT_NE(GameObject::Find("Game-root"), nullptr);
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(loader.seenInUpdate, "Game");
}

TEST_F(Scenes, HeldBackgroundLoadWaitsForReleaseAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Menu");
    GameObject& persistent = GameObject::Create("persistent");
    GameObject& keptChild =
        GameObject::Create("kept-child", &GameObject::Find("Menu-root")->transform());
    persistent.AddComponent<probe::Probe>("keep");
    platform::DontDestroyOnLoad(persistent);
    platform::DontDestroyOnLoad(keptChild);
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<probe::Probe>("doomed");
    // A handle can still be tested after its object is gone, which the plain reference cannot.
    const Handle<GameObject> doomedHandle(doomed);
    loaded_.clear();

    auto operation = SceneManager::LoadSceneAsync("Game");
    operation->allowSceneActivation = false;
    EXPECT_FALSE(operation->isDone());
    for (int i = 0; i < 10; ++i) {
        FrameLoop::Frame(kFrame);
        EXPECT_LT(operation->progress(), 1.0f);
        EXPECT_FALSE(operation->isDone());
    }
    // Progress stops at 0.9 while activation is held, so a loop that waits for 1.0 before allowing
    // activation would never end.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_TRUE(loaded_.empty());

    operation->allowSceneActivation = true;
    FrameLoop::Frame(kFrame);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(loaded_, (std::vector<std::string>{"Game"}));
    EXPECT_TRUE(persistent.handle());
    EXPECT_EQ(GameObject::Find("kept-child"), &keptChild) << "moved out of the unloaded parent";
    EXPECT_EQ(keptChild.transform().parent(), nullptr);
    EXPECT_FALSE(doomedHandle);
    EXPECT_EQ(GameObject::Find("Menu-root"), nullptr);

    FrameLoop::Frame(kFrame);
    EXPECT_EQ(loaded_.size(), 1u) << "scene-loaded fires once";
    const auto& journal = probe::Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "doomed:OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keep:OnDestroy"), journal.end());
}

TEST_F(Scenes, SceneLoadedComesAfterAwakeAndBeforeStart) {
    SceneManager::Register("Probe", [] {
        GameObject::Create("p").AddComponent<probe::Probe>("p");
        // Loading from inside a builder waits for the next switch point.
        SceneManager::LoadScene("Menu");
    });
    SceneManager::sceneLoaded().Add(
        [](const std::string& scene) { probe::Journal().push_back("loaded:" + scene); });
    SceneManager::LoadScene("Probe");
    // Awake and OnEnable run before LoadScene returns, while Start waits for the first frame.
    EXPECT_EQ(probe::Journal(),
              (std::vector<std::string>{"p:Awake", "p:OnEnable", "loaded:Probe"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Probe");
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    // The frame runs p in full before the switch asked for by the builder removes it, so OnDisable
    // follows LateUpdate.
    EXPECT_EQ(probe::Journal(), (std::vector<std::string>{
                                    "p:Awake", "p:OnEnable", "loaded:Probe", "p:Start", "p:Update",
                                    "p:LateUpdate", "p:OnDisable", "p:OnDestroy", "loaded:Menu"}));
}

TEST_F(Scenes, AnAbandonedHeldLoadDoesNotBlockLaterLoads) {
    platform::LogCapture log;
    // The caller's only pointer to the operation goes away with this statement, so the test has no
    // way to release the load later.
    SceneManager::LoadSceneAsync("Menu")->allowSceneActivation = false;
    SceneManager::LoadSceneAsync("Game");  // released from the start, result not kept
    FrameLoop::Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(loaded_, (std::vector<std::string>{"Game"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Dropped the held load of 'Menu'"));
}

TEST_F(Scenes, UnknownScenesFailLoudlyWithoutHanging) {
    platform::LogCapture log;
    EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // An unknown name still gives an operation rather than null, already marked as both done and
    // failed.
    auto operation = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(operation->isDone()) << "a waiting caller must not spin forever";
    EXPECT_TRUE(operation->failed());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(Scenes, UnsubscribedListenersAreNotCalled) {
    SceneManager::sceneLoaded().Remove(listener_);
    SceneManager::LoadScene("Menu");
    EXPECT_TRUE(loaded_.empty());
}

struct Spinner : platform::Component {
    float speed = 0;
    // -1 tells an Awake that never ran from one that saw the default speed of 0.
    float speedInAwake = -1;
    void Awake() override { speedInAwake = speed; }
};

TEST_F(Scenes, TemplatesBuildConfiguredInstancesAtAPosition) {
    Templates::Register("Bootables", [](GameObject& root) {
        // The speed is set after AddComponent returns, yet the test expects Awake to see 3, so in
        // a template Awake has to come after this configuration.
        root.AddComponent<Spinner>().speed = 3;
        GameObject::Create("child", &root.transform()).transform().SetLocalPosition({1, 0});
    });
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0});

    GameObject* instance = Templates::Instantiate("Bootables", {12, 4}, &parent.transform());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Bootables");
    EXPECT_EQ(instance->transform().parent(), &parent.transform());
    // The position is in world space: x stays 12 under a parent at 10, where a local offset would
    // give 22. The child's local 1 then makes 13.
    EXPECT_FLOAT_EQ(instance->transform().position().x, 12);
    EXPECT_FLOAT_EQ(instance->transform().Find("child")->transform().position().x, 13);
    EXPECT_FLOAT_EQ(instance->GetComponent<Spinner>()->speedInAwake, 3);

    platform::LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing"));
}

}  // namespace
