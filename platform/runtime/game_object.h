#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/transform.h"

namespace platform {

/// A named object in the scene with a transform and a list of components. The runtime owns every
/// game object: the loaded scene holds it, or it lives across scene loads after
/// `DontDestroyOnLoad`. Create objects with `GameObject::Create` or `Templates::Instantiate`,
/// remove them with `Destroy`; keep `Handle<GameObject>` rather than pointers.
class GameObject : public Object {
public:
    ~GameObject();

    /// Creates an active object at its parent's origin (the world origin without a parent).
    /// Safe at any time, also during Update or a physics callback; its components start at the
    /// next start stage.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with this name in creation order, or nullptr.
    static GameObject* Find(std::string_view name);

    /// Adds a component constructed from `args`. Awake and, if the object is active, OnEnable run
    /// before this returns (inside a BuildScope: when the scope closes).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    /// The first component of type T (or derived from it) on this object, or nullptr.
    template <class T>
    T* GetComponent() const;
    /// All components of type T on this object, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The same into `results` (cleared first), so that code run every frame can reuse one
    /// vector instead of allocating.
    template <class T>
    void GetComponents(std::vector<T*>& results) const;
    /// The first T on this object or its descendants, depth first; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0..31 (physics and camera masks use it). Out-of-range values are refused.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable on the subtree's components, deactivating
    /// runs OnDisable and stops their routines.
    void SetActive(bool active);

    /// True once `Destroy` was called on it or an ancestor; the object still exists until the
    /// end-of-frame sweep.
    bool isDestroying() const;
    bool isDontDestroyOnLoad() const { return keepOnLoad_; }

    Handle<GameObject> handle() const { return Handle<GameObject>(const_cast<GameObject*>(this)); }

    /// Every component of the object in the order added (a copy: safe to iterate while
    /// callbacks add or remove components).
    std::vector<Component*> AllComponents() const;

private:
    friend class Runtime;
    friend class Transform;
    friend std::uint64_t TreeVersion(const GameObject& object);
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::int32_t listIndex_ = -1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool keepOnLoad_ = false;
    /// Read on a tree's top object only: see `TreeVersion()`.
    std::uint64_t treeVersion_ = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned), detail::HooksOf<T>());
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    GetComponents(result);
    return result;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& results) const {
    results.clear();
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            results.push_back(match);
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_) {
        return result;
    }
    for (T* own : GetComponents<T>()) {
        result.push_back(own);
    }
    for (Transform* child : transform_.children()) {
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy()) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace platform
