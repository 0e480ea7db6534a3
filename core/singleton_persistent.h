#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/singleton.h"
#include "platform/objects.h"

namespace core {

namespace detail {
/// The unqualified name of T ("GameManager" for core::GameManager).
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

/// The persistent singleton: like `Singleton`, and the kept instance survives scene loads.
/// `Instance()` finds an existing T among the loaded objects (inactive ones included), or
/// creates an object named after T with a T on it, when the slot is empty.
template <class T>
class SingletonPersistent : public detail::SingletonBase<T, true> {
public:
    static T* Instance() {
        auto& slot = SingletonPersistent::slot_;
        if (T* current = slot.Get()) {
            return current;
        }
        if (T* found = platform::FindObjectOfType<T>(/*includeInactive=*/true)) {
            slot = platform::Handle<T>(found);
            return found;
        }
        platform::GameObject& object = platform::GameObject::Create(detail::TypeName<T>());
        T& created = object.AddComponent<T>();
        // Inside a BuildScope, Awake waits; the slot is taken now so a second call finds it.
        slot = platform::Handle<T>(&created);
        platform::DontDestroyOnLoad(object);
        return &created;
    }
};

}  // namespace core
