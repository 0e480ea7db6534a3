#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routines.h"
#include "platform/runtime/object.h"

namespace platform {

class Collider2D;
class GameObject;
class Transform;

/// Behaviour attached to a game object. Derive from it and override the hooks you need.
///
/// Lifecycle, in this fixed order for each component:
/// 1. `Awake`: once, when the component is added to an object that is active in the hierarchy,
///    or else when the object first becomes active. Inside a `BuildScope` (scene builders and
///    templates run in one) Awake waits until the scope closes, so the builder can set fields
///    first.
/// 2. `OnEnable`: right after Awake, and again each time the component becomes active and enabled
///    (its `enabled` flag and its object's active-in-hierarchy state both true).
/// 3. `Start`: once, in the "start" stage at the beginning of the first frame after the component
///    was first enabled, before that frame's physics and Update. A component created or enabled
///    during a frame's Update starts in the next frame. Components created during the start
///    stage itself start in the same stage.
/// 4. `Update`, then `LateUpdate`: every frame while active and enabled and started. They still
///    run while the time scale is 0 (paused); `Time::deltaTime()` is then 0.
/// 5. `OnDisable`: when the component stops being active and enabled (disabled, its object
///    deactivated, or destroyed).
/// 6. `OnDestroy`: once, in the end-of-frame sweep after `Destroy`, after OnDisable. Only
///    components that were awoken receive it.
///
/// Physics callbacks are delivered by the physics module after each fixed step to components on
/// both objects involved. Routines started by a component stop when it is destroyed or when its
/// object is deactivated; disabling only the component leaves them running.
class Component : public Object {
public:
    Component() = default;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionExit2D(Collider2D& other) { (void)other; }

    /// The object this component is attached to. Valid from Awake on (not in the constructor).
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Shortcuts to the same operations on `gameObject()`.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts `routine` owned by this component; it runs at once up to its first wait. On an
    /// inactive object nothing starts (a warning is logged) and an empty handle is returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle routine) const;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    std::int32_t updateIndex_ = -1;
    std::int32_t lateUpdateIndex_ = -1;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool notified_ = false;  // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    bool destroying_ = false;
    bool deferred_ = false;  // added inside a BuildScope that has not closed yet
};

namespace detail {
inline constexpr std::uint8_t kHookUpdate = 1;
inline constexpr std::uint8_t kHookLateUpdate = 2;

// A type whose Update is still Component's own (not overridden anywhere) stays out of the
// per-frame list. An override that is not public cannot be inspected; it is assumed to exist.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = kHookUpdate | kHookLateUpdate;
    if constexpr (requires {
                      { &T::Update } -> std::same_as<void (Component::*)()>;
                  }) {
        hooks &= static_cast<std::uint8_t>(~kHookUpdate);
    }
    if constexpr (requires {
                      { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                  }) {
        hooks &= static_cast<std::uint8_t>(~kHookLateUpdate);
    }
    return hooks;
}
}  // namespace detail

}  // namespace platform
