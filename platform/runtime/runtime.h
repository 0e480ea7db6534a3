#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/notification.h"
#include "platform/objects.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/scenes.h"

namespace platform {

/// The one runtime context: every object, the per-frame lists, routines, the clock, scenes,
/// templates, frame stages and application state. Nothing else in the engine layer is global.
/// Internal to the engine; game code uses the public headers.
class Runtime {
public:
    static Runtime& Get();
    /// Tears the context down (with OnDisable/OnDestroy) and starts a fresh one.
    static void ResetForTests();

    explicit Runtime(std::uint32_t lastGeneration = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- object slots (handles)
    ObjectId AllocateSlot(Object* object);
    void FreeSlot(ObjectId id);
    Object* Resolve(ObjectId id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    // ---- objects and lifecycle
    GameObject& CreateObject(std::string name, Transform* parent);
    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t hooks);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    /// Recomputes active-in-hierarchy for `object`'s subtree and runs the callbacks it implies.
    void RefreshHierarchy(GameObject& object);
    void MarkDestroy(GameObject& object, float delaySeconds);
    void MarkDestroy(Component& component, float delaySeconds);
    void KeepOnLoad(GameObject& object);
    std::span<const std::unique_ptr<GameObject>> objects() const { return objects_; }
    /// See `HierarchyVersion()`; carried over by `ResetForTests` so that it never repeats.
    std::uint64_t hierarchyVersion = 0;
    /// Moves `hierarchyVersion` for a change in the tree `object` belongs to, and gives that
    /// tree's top the new value (see `TreeVersion()`).
    void NoteTreeChange(GameObject& object);
    void BeginBuild();
    void EndBuild();

    // ---- frame stages, in frame order
    void BeginFrame(float unscaledDelta);
    void StartQueued();
    void BeginFixedStep();
    void EndFixedStep();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndFrame();
    bool inFrame() const { return inFrame_; }
    /// True when a scene may be replaced right now: outside any frame and any callback.
    bool atSafePoint() const { return !inFrame_ && dispatchDepth_ == 0 && !activatingScene_; }

    friend struct DispatchGuard;

    RoutineScheduler& routines() { return routines_; }

    struct Clock {
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        double fixedAccumulator = 0.0;
        int frameCount = 0;
        int fixedStepsLastFrame = 0;
        bool inFixedStep = false;
    };
    Clock clock;

    // ---- frame stages registered by modules
    std::array<std::vector<FrameStage*>, kFrameSlotCount> stages;
    bool stagesDirty = false;

    // ---- templates and scenes
    std::map<std::string, Templates::Builder, std::less<>> templates;
    std::map<std::string, SceneManager::Builder, std::less<>> scenes;
    std::string activeScene;
    std::string pendingScene;  // synchronous load waiting for the scene-switch point
    std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads;
    Notification<const std::string&> sceneLoaded;
    /// Replaces the scene now: destroys what is not kept, builds `name`, raises sceneLoaded.
    void ActivateScene(const std::string& name, SceneLoadOperation* operation = nullptr);
    void ProcessSceneRequests();

    // ---- application and screen
    Notification<> suspended;
    Notification<> resumed;
    Notification<> quitting;
    std::vector<std::string> openedURLs;
    std::function<void(std::string_view)> urlOpener;
    bool isSuspended = false;
    bool quitRaised = false;
    bool quitRequested = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool safeAreaSet = false;
    Rect safeArea{0, 0, 1080, 1920};

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct DelayedDestroy {
        Handle<Object> target;
        double dueTime = 0.0;
        bool isComponent = false;
    };

    void Awaken(Component& component);
    void RefreshEnabled(Component& component);
    void AddToLists(Component& component);
    void RemoveFromLists(Component& component);
    void QueueStart(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void SweepDestroys();
    void CompactLists();
    void DestroyEverything();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool objectsDirty_ = false;

    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    bool listsDirty_ = false;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> startBatch_;  // reused each frame to avoid allocation

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<GameObject>> destroyBatch_;
    std::vector<Handle<Component>> componentDestroyBatch_;

    int buildDepth_ = 0;
    std::vector<Handle<Component>> deferredAwake_;

    RoutineScheduler routines_;
    std::uint32_t lastGeneration_ = 0;
    int dispatchDepth_ = 0;  // callbacks in progress; a scene cannot be swapped under them
    bool inFrame_ = false;
    bool activatingScene_ = false;
};

/// Marks that engine code is calling into components, so that a scene switch waits.
struct DispatchGuard {
    explicit DispatchGuard(Runtime& runtime) : runtime_(runtime) { ++runtime_.dispatchDepth_; }
    ~DispatchGuard() { --runtime_.dispatchDepth_; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    Runtime& runtime_;
};

}  // namespace platform
