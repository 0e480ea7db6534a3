/*
 * Keeps the one context that owns game objects, hands out their identity slots, drives component
 * callbacks and advances the frame clock. Most state changes only set a flag and then call
 * RefreshEnabled, which compares the wanted state with the last one announced and fires OnEnable
 * or OnDisable on a difference. Newly enabled components pass through the start queue before they
 * enter the update lists. Destruction is queued and carried out in EndFrame, so pointers taken
 * during the earlier stages stay usable. BeginFrame has to run before the stages that read the
 * clock.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {

namespace {

// The one runtime context. Never deleted at exit: components' destructors may reach into other
// modules, whose statics could already be gone by then.
Runtime* g_runtime = nullptr;

// Caps game time per frame but not real time: after a one-second stall at time scale 1, deltaTime
// is about 0.333 while unscaledTime still advances by 1.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
// Scenes and objects created from callbacks of the teardown itself get a few more passes.
constexpr int kTeardownPasses = 8;

}  // namespace

Runtime& Runtime::Get() {
    if (g_runtime == nullptr) {
        g_runtime = new Runtime();
    }
    return *g_runtime;
}

// Beside Get(), which it can then take in: the interface asks this for every element it draws.
std::uint64_t HierarchyVersion() {
    return Runtime::Get().hierarchyVersion;
}

// The old context stays current during its teardown, so callbacks still reach it, and
// lastGeneration_ is read afterwards to include objects those callbacks created. The hierarchy
// version moves on by one so that a value cached before the reset does not match.
void Runtime::ResetForTests() {
    Runtime& old = Get();
    old.DestroyEverything();
    // Generations carry over so that handles kept from before the reset stay null.
    g_runtime = new Runtime(old.lastGeneration_);
    g_runtime->hierarchyVersion = old.hierarchyVersion + 1;
    delete &old;
}

Runtime::Runtime(std::uint32_t lastGeneration) : lastGeneration_(lastGeneration) {
    // Index 0 is never handed out, so a zeroed id can never resolve.
    slots_.push_back(Slot{});
}

// Routines go first, while the components that own them still exist.
Runtime::~Runtime() {
    routines_.Clear();
    objects_.clear();
}

// ---------------------------------------------------------------------------- slots

ObjectId Runtime::AllocateSlot(Object* object) {
    // Slots are reused last-in first-out, but the generation counter is shared by all slots. If
    // slot 3 held generation 7 and is reused at generation 8, an old id {3, 7} no longer matches.
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    // Zero marks an empty id, so the counter skips it when it wraps.
    if (++lastGeneration_ == 0) {
        ++lastGeneration_;
    }
    slots_[index] = Slot{object, lastGeneration_};
    return ObjectId{index, lastGeneration_};
}

// An id whose generation no longer matches is ignored, so a late release can't evict the slot's
// new occupant or put the index on the free list twice.
void Runtime::FreeSlot(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size() ||
        slots_[id.index].generation != id.generation) {
        return;
    }
    slots_[id.index] = Slot{};
    freeSlots_.push_back(id.index);
}

// The slot is taken in the base constructor and released in the base destructor, so an object
// already has its id in a derived constructor and keeps it until the derived destructor has
// finished.
Object::Object() : id_(Runtime::Get().AllocateSlot(this)) {}

Object::~Object() {
    if (g_runtime != nullptr) {
        g_runtime->FreeSlot(id_);
    }
}

Object* detail::ResolveObject(ObjectId id) {
    return g_runtime != nullptr ? g_runtime->Resolve(id) : nullptr;
}

// ---------------------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.listIndex_ = static_cast<std::int32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    NoteTreeChange(object);
    if (parent != nullptr) {
        object.transform_.SetParent(parent, false);
    }
    return object;
}

// The owner is set only here, so a component's constructor can't use its game object yet; Awake is
// the first callback that can. On an inactive object nothing runs until RefreshHierarchy activates
// it.
void Runtime::Attach(GameObject& object, std::unique_ptr<Component> owned, std::uint8_t hooks) {
    Component& component = *owned;
    component.gameObject_ = &object;
    component.hooks_ = hooks;
    object.components_.push_back(std::move(owned));
    NoteTreeChange(object);
    if (buildDepth_ > 0) {
        component.deferred_ = true;
        deferredAwake_.emplace_back(&component);
        return;
    }
    if (object.activeInHierarchy_) {
        DispatchGuard guard(*this);
        Awaken(component);
        RefreshEnabled(component);
    }
}

void Runtime::Awaken(Component& component) {
    if (component.awoken_ || component.deferred_ || component.destroying_) {
        return;
    }
    // Set before the call, so that an Awake which activates or attaches things and leads back here
    // does not run twice.
    component.awoken_ = true;
    component.Awake();
}

// Brings the announced state in line with the wanted one. Calling it again without a change does
// nothing, so callers need not check first.
void Runtime::RefreshEnabled(Component& component) {
    if (component.deferred_) {
        return;
    }
    const GameObject& object = *component.gameObject_;
    const bool want = component.awoken_ && component.enabled_ && object.activeInHierarchy_ &&
                      !component.destroying_;
    if (want == component.notified_) {
        return;
    }
    // Recorded before the callback because OnEnable may disable the component again: the nested
    // call then sees notified_ as true, takes it off the lists and runs OnDisable, and the two
    // callbacks stay paired.
    component.notified_ = want;
    if (want) {
        // A component that has not started goes to the start queue instead of the lists, which
        // keeps Update from running before Start.
        if (component.started_) {
            AddToLists(component);
        } else {
            QueueStart(component);
        }
        component.OnEnable();
    } else {
        RemoveFromLists(component);
        component.OnDisable();
    }
}

// The index doubles as a membership flag: a value of 0 or more means the component is already
// listed, so a repeated call adds no duplicate. Components without the matching hook are never
// listed.
void Runtime::AddToLists(Component& component) {
    if ((component.hooks_ & detail::kHookUpdate) != 0 && component.updateIndex_ < 0) {
        component.updateIndex_ = static_cast<std::int32_t>(updateList_.size());
        updateList_.push_back(&component);
    }
    if ((component.hooks_ & detail::kHookLateUpdate) != 0 && component.lateUpdateIndex_ < 0) {
        component.lateUpdateIndex_ = static_cast<std::int32_t>(lateUpdateList_.size());
        lateUpdateList_.push_back(&component);
    }
}

void Runtime::RemoveFromLists(Component& component) {
    // Entries are only cleared here; the lists close their gaps when nobody iterates them.
    if (component.updateIndex_ >= 0) {
        // Nulling keeps the other stored indices valid and lets a running loop skip the entry. A
        // component enabled again is appended, so it loses its former place in the order.
        updateList_[static_cast<std::size_t>(component.updateIndex_)] = nullptr;
        component.updateIndex_ = -1;
        listsDirty_ = true;
    }
    if (component.lateUpdateIndex_ >= 0) {
        lateUpdateList_[static_cast<std::size_t>(component.lateUpdateIndex_)] = nullptr;
        component.lateUpdateIndex_ = -1;
        listsDirty_ = true;
    }
}

void Runtime::QueueStart(Component& component) {
    // One entry is enough however often the component is switched off and on before the start
    // stage, which clears the flag.
    if (!component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.emplace_back(&component);
    }
}

void Runtime::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes: the recomputed hierarchy state is still
    // false, so no callback runs.
    RefreshHierarchy(object);
}

void Runtime::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    // Without an owner the component is still being constructed or not yet attached; the flag is
    // just stored and Attach takes it into account.
    if (component.gameObject_ != nullptr) {
        DispatchGuard guard(*this);
        RefreshEnabled(component);
    }
}

// Parents come before their children. RefreshHierarchy depends on this, because each object reads
// its parent's already updated activeInHierarchy_.
void Runtime::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.transform_.children_) {
        CollectSubtree(child->owner_, out);
    }
}

// Stamps the tree's top object with the new global count. If the count goes from 41 to 42, this
// tree reads 42 while other trees keep their older stamps, so a cache can tell which tree changed.
void Runtime::NoteTreeChange(GameObject& object) {
    ++hierarchyVersion;
    object.transform_.root().owner_.treeVersion_ = hierarchyVersion;
}

void Runtime::RefreshHierarchy(GameObject& root) {
    DispatchGuard guard(*this);
    NoteTreeChange(root);
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Callbacks may reparent or destroy-mark objects, but nothing is freed before the sweep, so
    // the snapshot stays valid; each object's state is recomputed from its current parent.
    for (GameObject* object : subtree) {
        const Transform* parent = object->transform_.parent_;
        const bool want =
            object->activeSelf_ && (parent == nullptr || parent->owner_.activeInHierarchy_);
        if (want == object->activeInHierarchy_) {
            continue;
        }
        object->activeInHierarchy_ = want;
        // Indexed with the size read anew, since callbacks may add components and reallocate the
        // vector. One added meanwhile may be visited again, which the flags make harmless.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (want) {
                Awaken(component);
            } else {
                // Routines end when the object is deactivated, before OnDisable runs. Disabling
                // just the component through SetEnabled leaves them running.
                routines_.StopAll(component);
            }
            RefreshEnabled(component);
        }
    }
}

bool GameObject::isDestroying() const {
    for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
        if (at->gameObject().destroying_) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------- build scopes

void Runtime::BeginBuild() {
    ++buildDepth_;
}

// Only the outermost scope releases the batch. The list is swapped out first, so scopes opened by
// the callbacks below collect into a fresh one.
void Runtime::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) {
        return;
    }
    std::vector<Handle<Component>> batch;
    batch.swap(deferredAwake_);
    for (const Handle<Component>& handle : batch) {
        if (Component* component = handle.Get()) {
            // All flags are cleared before the first Awake, so a callback that activates another
            // object of the batch can awaken its components at once. Those on inactive objects are
            // left for a later activation.
            component->deferred_ = false;
        }
    }
    DispatchGuard guard(*this);
    for (const Handle<Component>& handle : batch) {
        Component* component = handle.Get();
        if (component != nullptr && component->gameObject_->activeInHierarchy_) {
            Awaken(*component);
            RefreshEnabled(*component);
        }
    }
}

BuildScope::BuildScope() {
    Runtime::Get().BeginBuild();
}
BuildScope::~BuildScope() {
    Runtime::Get().EndBuild();
}

// ---------------------------------------------------------------------------- destruction

void Runtime::MarkDestroy(GameObject& object, float delaySeconds) {
    // A delay counts in scaled game time: at time 10 with a delay of 2.5 the object is due at
    // 12.5, and a time scale of 0 holds it back. It is not flagged as destroying until then. Zero,
    // negative and NaN delays take the immediate path.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back(
            DelayedDestroy{Handle<Object>(&object), clock.time + delaySeconds, false});
        return;
    }
    if (object.destroying_) {
        return;
    }
    object.destroying_ = true;
    destroyQueue_.emplace_back(&object);
}

void Runtime::MarkDestroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back(
            DelayedDestroy{Handle<Object>(&component), clock.time + delaySeconds, true});
        return;
    }
    // The flag is not set here because DestroyComponentNow returns early on it. Duplicate requests
    // may therefore be queued; after the first is served, the other handles read null.
    if (!component.destroying_) {
        componentDestroyQueue_.emplace_back(&component);
    }
}

void Runtime::KeepOnLoad(GameObject& object) {
    object.keepOnLoad_ = true;
}

// Each pass first disables the whole subtree and then runs OnDestroy, so OnDestroy of one
// component finds its siblings disabled but still allocated. Nothing is freed until the passes
// end.
void Runtime::DestroyNow(GameObject& root) {
    DispatchGuard guard(*this);
    std::vector<GameObject*> doomed;
    std::size_t tornDown = 0;
    // Callbacks may add children or components to dying objects; those are torn down too.
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        doomed.clear();
        CollectSubtree(root, doomed);
        bool anyNew = false;
        for (GameObject* object : doomed) {
            // A callback may have moved the object out of the dying tree: it then survives.
            if (!object->transform_.IsChildOf(root.transform_)) {
                continue;
            }
            object->destroying_ = true;
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component& component = *object->components_[i];
                if (component.destroying_) {
                    continue;
                }
                anyNew = true;
                component.destroying_ = true;
                routines_.StopAll(component);
                RefreshEnabled(component);
            }
        }
        for (GameObject* object : doomed) {
            if (!object->transform_.IsChildOf(root.transform_)) {
                continue;
            }
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component& component = *object->components_[i];
                if (component.awoken_ && component.destroying_) {
                    // Cleared before the call so that later passes don't repeat OnDestroy. A
                    // component that never had Awake gets no OnDestroy either.
                    component.awoken_ = false;
                    component.OnDestroy();
                    routines_.StopAll(component);
                }
            }
        }
        // Stops once a pass meets no new component and the object count is unchanged. A tree of
        // three objects normally takes two passes: the first records 3, the second confirms it.
        if (!anyNew && tornDown == doomed.size()) {
            break;
        }
        tornDown = doomed.size();
    }
    doomed.clear();
    // Collected again because callbacks may have moved objects in or out since the last pass.
    CollectSubtree(root, doomed);
    // Noted before it leaves: the tree it was part of is the one that changes.
    NoteTreeChange(root);
    root.transform_.DetachFromParent();
    for (GameObject* object : doomed) {
        for (const auto& component : object->components_) {
            RemoveFromLists(*component);
        }
        // Entries are reset in place rather than erased, so the listIndex_ of the remaining
        // objects stays correct until CompactLists renumbers them.
        const auto index = static_cast<std::size_t>(object->listIndex_);
        // Frees the object and its components; their slots are released, handles read null.
        objects_[index].reset();
        objectsDirty_ = true;
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    if (component.destroying_) {
        return;
    }
    DispatchGuard guard(*this);
    component.destroying_ = true;
    routines_.StopAll(component);
    RefreshEnabled(component);
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    // OnDestroy may have started routines, so they are stopped a second time before their owner is
    // freed.
    routines_.StopAll(component);
    RemoveFromLists(component);
    // Fetched before the erase, after which the component can no longer be read.
    GameObject& object = *component.gameObject_;
    auto& owned = object.components_;
    const auto it = std::find_if(owned.begin(), owned.end(),
                                 [&](const auto& entry) { return entry.get() == &component; });
    if (it != owned.end()) {
        owned.erase(it);  // frees the component
        NoteTreeChange(object);
    }
}

void Runtime::SweepDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // The small tolerance keeps rounding in the summed clock from pushing a destroy that is
        // due now to the next frame.
        if (clock.time + 1e-9 < delayedDestroys_[i].dueTime) {
            ++i;
            continue;
        }
        const DelayedDestroy due = delayedDestroys_[i];
        delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Object* target = due.target.Get()) {
            // Handle<Object> has lost the concrete type, so the stored flag decides which downcast
            // is valid.
            if (due.isComponent) {
                MarkDestroy(static_cast<Component&>(*target), 0.0f);
            } else {
                MarkDestroy(static_cast<GameObject&>(*target), 0.0f);
            }
        }
    }
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
            break;
        }
        // Callbacks may queue more destroys while the batch is walked; those land in the emptied
        // queue and are served by the next pass. After the last pass, leftovers wait for the next
        // sweep. Swapping also keeps the vectors' capacity.
        componentDestroyBatch_.swap(componentDestroyQueue_);
        for (const Handle<Component>& handle : componentDestroyBatch_) {
            if (Component* component = handle.Get()) {
                DestroyComponentNow(*component);
            }
        }
        componentDestroyBatch_.clear();
        destroyBatch_.swap(destroyQueue_);
        for (const Handle<GameObject>& handle : destroyBatch_) {
            if (GameObject* object = handle.Get()) {
                DestroyNow(*object);
            }
        }
        destroyBatch_.clear();
    }
}

void Runtime::CompactLists() {
    if (listsDirty_) {
        auto compact = [](std::vector<Component*>& list, std::int32_t Component::*index) {
            std::size_t kept = 0;
            for (Component* component : list) {
                if (component != nullptr) {
                    component->*index = static_cast<std::int32_t>(kept);
                    // Compacts in place and keeps the order: [A, null, B] becomes [A, B] and B's
                    // index drops from 2 to 1. The write position never passes the read position,
                    // so no unread entry is overwritten.
                    list[kept++] = component;
                }
            }
            list.resize(kept);
        };
        compact(updateList_, &Component::updateIndex_);
        compact(lateUpdateList_, &Component::lateUpdateIndex_);
        listsDirty_ = false;
    }
    if (objectsDirty_) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            objects_[i]->listIndex_ = static_cast<std::int32_t>(i);
        }
        objectsDirty_ = false;
    }
}

void Runtime::DestroyEverything() {
    for (int pass = 0; pass < kTeardownPasses && !objects_.empty(); ++pass) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& object : objects_) {
            // Only top objects are collected, since DestroyNow takes their descendants along.
            // Objects kept across scene loads are included.
            if (object && object->transform_.parent_ == nullptr) {
                roots.emplace_back(object.get());
            }
        }
        for (const Handle<GameObject>& handle : roots) {
            if (GameObject* object = handle.Get()) {
                DestroyNow(*object);
            }
        }
        // DestroyNow leaves null entries behind, so without this the list would not become empty
        // and end the loop.
        CompactLists();
    }
    routines_.Clear();
}

// ---------------------------------------------------------------------------- frame stages

void Runtime::BeginFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    inFrame_ = true;
    ++clock.frameCount;
    clock.unscaledDeltaTime = unscaledDelta;
    clock.unscaledTime += unscaledDelta;
    // The cap applies before scaling: a 0.5 s frame at time scale 0.5 gives about 0.167, while
    // unscaledDeltaTime stays 0.5.
    clock.deltaTime = std::min(unscaledDelta, kMaximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.fixedAccumulator += clock.deltaTime;
}

void Runtime::StartQueued() {
    DispatchGuard guard(*this);
    // Components enabled by another's Start join the same stage; a few passes bound a chain.
    for (int pass = 0; pass < kTeardownPasses && !startQueue_.empty(); ++pass) {
        startBatch_.swap(startQueue_);
        for (const Handle<Component>& handle : startBatch_) {
            Component* component = handle.Get();
            if (component == nullptr) {
                continue;
            }
            // Cleared before the check below, so a component that was disabled while waiting is
            // dropped here but can queue again when it is next enabled.
            component->startQueued_ = false;
            if (component->started_ || !component->notified_) {
                continue;
            }
            component->started_ = true;
            component->Start();
            // Start may have disabled its own component, so it joins the update lists only if it
            // is still enabled.
            if (component->notified_) {
                AddToLists(*component);
            }
        }
        startBatch_.clear();
    }
}

void Runtime::BeginFixedStep() {
    clock.inFixedStep = true;
    // Fixed time grows by a constant step, whatever the frame length: 50 steps add one second.
    clock.fixedTime += 0.02;
}

void Runtime::EndFixedStep() {
    clock.inFixedStep = false;
}

void Runtime::RunUpdate() {
    DispatchGuard guard(*this);
    // Components enabled during the loop are appended and wait for the next frame.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, because an Update that enables components can reallocate the
        // list and one that disables them leaves nulls ahead.
        if (Component* component = updateList_[i]) {
            component->Update();
        }
    }
    CompactLists();
}

void Runtime::RunRoutines() {
    DispatchGuard guard(*this);
    // Waits are compared with the clock BeginFrame set: a WaitFrames of 3 begun in frame 10 is due
    // in frame 13.
    routines_.ResumeReady(clock.frameCount, clock.time, clock.unscaledTime);
}

void Runtime::RunLateUpdate() {
    DispatchGuard guard(*this);
    // Counted when this stage begins, so an already started component enabled during the preceding
    // Update gets LateUpdate in the same frame.
    const std::size_t count = lateUpdateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = lateUpdateList_[i]) {
            component->LateUpdate();
        }
    }
    CompactLists();
}

void Runtime::EndFrame() {
    SweepDestroys();
    ProcessSceneRequests();
    // Comes last to close the gaps left by the sweep and by scene changes alike.
    CompactLists();
    inFrame_ = false;
}

void ResetRuntime() {
    Runtime::ResetForTests();
}

std::span<const std::unique_ptr<GameObject>> detail::AllObjects() {
    return Runtime::Get().objects();
}

}  // namespace platform
