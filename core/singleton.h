#pragma once

#include "platform/objects.h"

namespace core {

namespace detail {

/// What both singletons share: the first live instance of T takes T's slot; a later one destroys
/// its own object (at the end of the frame) and stays disabled until then, so it does none of its
/// own work: no `OnSingletonAwake`, no OnEnable, Start or Update. A persistent kept instance
/// also survives scene loads.
template <class T, bool kPersistent>
class SingletonBase : public platform::Component {
public:
    /// True for an instance that found the slot taken and is about to go.
    bool isDuplicate() const { return duplicate_; }

    void Awake() final {
        T* current = slot_.Get();
        if (current != nullptr && current != static_cast<T*>(this)) {
            duplicate_ = true;
            SetEnabled(false);
            platform::Destroy(gameObject());
            return;
        }
        slot_ = platform::Handle<T>(static_cast<T*>(this));
        if constexpr (kPersistent) {
            platform::DontDestroyOnLoad(gameObject());
        }
        OnSingletonAwake();
    }

    void OnDestroy() final {
        if (!duplicate_) {
            OnSingletonDestroy();
        }
    }

protected:
    /// The instance's own creation work, after it took the slot.
    virtual void OnSingletonAwake() {}
    /// The instance's teardown when its object is destroyed.
    virtual void OnSingletonDestroy() {}

    static inline platform::Handle<T> slot_;

private:
    bool duplicate_ = false;
};

}  // namespace detail

/// The scene singleton (see `detail::SingletonBase`). The slot empties when its object is
/// destroyed (for example with its scene), so the next scene's first instance takes it.
///
/// Derive as `class GameManager : public Singleton<GameManager>` and put creation work in
/// `OnSingletonAwake` and teardown in `OnSingletonDestroy` (they run for the kept instance only).
template <class T>
class Singleton : public detail::SingletonBase<T, false> {
public:
    /// The live instance, or nullptr.
    static T* Instance() { return Singleton::slot_.Get(); }
};

}  // namespace core
