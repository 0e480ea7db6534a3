#pragma once

#include <concepts>
#include <cstddef>

#include "platform/runtime/object.h"

namespace platform {

/// A weak reference to a game object or a component. `Get()` returns the object while it lives
/// and nullptr once the runtime has destroyed it (at the end-of-frame sweep, or when its scene is
/// unloaded). Store handles, never raw pointers, for references that outlive the current call.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : id_(static_cast<const Object&>(target).objectId()) {}
    /// Explicit, so that a raw pointer never becomes a handle unnoticed: write `Handle(p)`, or hand
    /// over a reference (`handle = *p`) or the target's own `handle()`.
    explicit Handle(T* target)
        : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
    /// A handle to a derived type converts to a handle to its base.
    template <class U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Handle(const Handle<U>& other)
        : id_(other.id()) {}

    /// The target, or nullptr if it was destroyed or the handle is empty.
    T* Get() const {
        Object* object = detail::ResolveObject(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

/// `Handle(pointer)` names the handle's type from the pointer's.
template <class T>
Handle(T*) -> Handle<T>;

}  // namespace platform
