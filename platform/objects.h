#pragma once

// The object runtime: game objects, transforms, components, handles, templates, and the
// operations that create, find and destroy them. The lifecycle of a component is documented on
// `Component` (platform/runtime/component.h); the order of a frame in platform/frame.h.

#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/transform.h"

namespace platform {

/// Marks `object` and its children for destruction at the end of the current frame, or after
/// `delaySeconds` of game time. The object keeps working until then; afterwards its handles read
/// null. Each component receives OnDisable (if it was enabled) and OnDestroy (if it was awoken).
void Destroy(GameObject& object, float delaySeconds = 0.0f);
/// Marks one component for removal at the end of the frame (or after `delaySeconds`).
void Destroy(Component& component, float delaySeconds = 0.0f);
/// Keeps `object` (with its children) alive when a scene loads. A child is moved to the root
/// when the scene it was in unloads, so that it survives its parent.
void DontDestroyOnLoad(GameObject& object);

/// A number that changes whenever the object tree may have changed shape: an object created,
/// destroyed, activated, deactivated, reparented or reordered among its siblings, a component
/// added or removed. Code that caches what it found in the tree rebuilds when it moves.
std::uint64_t HierarchyVersion();
/// The same for one tree, everything under `object`'s topmost ancestor: it changes whenever
/// that tree may have changed shape, including an object moving into or out of it, and never
/// repeats a value another tree had. A cache of one tree (the interface under a canvas) keeps
/// its answers while the rest of the world comes and goes.
std::uint64_t TreeVersion(const GameObject& object);

/// The first T (in object creation order) on an object that is active in the hierarchy and not
/// being destroyed, or nullptr. With `includeInactive` inactive objects count too.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
/// Every such T.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

/// Defers Awake and OnEnable of every component added while it lives (including on objects
/// created meanwhile) until the outermost scope closes; they then run in the order the
/// components were added. Scene builders and templates run inside one, so that fields set after
/// `AddComponent` are in place when Awake runs.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

/// Destroys every object (with OnDisable/OnDestroy), stops every routine and clears time,
/// scenes, templates, frame stages and application state, leaving a fresh runtime.
void ResetRuntime();

/// A fresh runtime for the length of a test: resets on construction and on destruction.
class ScopedRuntime {
public:
    ScopedRuntime() { ResetRuntime(); }
    ~ScopedRuntime() { ResetRuntime(); }
    ScopedRuntime(const ScopedRuntime&) = delete;
    ScopedRuntime& operator=(const ScopedRuntime&) = delete;
};

namespace detail {
/// Every object in creation order; entries of objects destroyed this frame may be null.
std::span<const std::unique_ptr<GameObject>> AllObjects();
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (const auto& object : detail::AllObjects()) {
        if (!object || object->isDestroying() ||
            (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        if (T* found = object->template GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    for (const auto& object : detail::AllObjects()) {
        if (!object || object->isDestroying() ||
            (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (T* found : object->template GetComponents<T>()) {
            result.push_back(found);
        }
    }
    return result;
}

}  // namespace platform
