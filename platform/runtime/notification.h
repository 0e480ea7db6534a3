#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Identifies one listener of a `Notification`; 0 is never handed out.
using ListenerId = std::uint64_t;

/// A list of listeners that the engine calls when something happens (a scene loaded, the
/// application suspended). Listeners run in the order they were added. A listener added while
/// the notification is being raised is called from the next raise on; one removed during a raise
/// is not called any more, so a component that unsubscribes is never called after it.
template <class... Args>
class Notification {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, std::move(listener), true}));
        return lastId_;
    }

    /// Removes the listener; false when it was not subscribed.
    bool Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->alive && (*it)->id == id) {
                (*it)->alive = false;
                Forget(it);
                return true;
            }
        }
        return false;
    }

    /// Calls every listener. Raised every frame by some callers, so it allocates nothing.
    void Raise(Args... args) {
        ++raising_;
        // Entries are boxed, so a listener added meanwhile (which may move the vector) leaves
        // this pass's entries where they are; removed ones stay in place until the pass ends,
        // so a listener that removes itself is not destroyed while it runs.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.alive && entry.listener) {
                entry.listener(args...);
            }
        }
        if (--raising_ == 0 && dead_) {
            std::erase_if(entries_,
                          [](const std::unique_ptr<Entry>& entry) { return !entry->alive; });
            dead_ = false;
        }
    }

    std::size_t count() const {
        std::size_t live = 0;
        for (const auto& entry : entries_) {
            live += entry->alive ? 1 : 0;
        }
        return live;
    }
    void Clear() {
        for (auto& entry : entries_) {
            entry->alive = false;
        }
        if (raising_ > 0) {
            dead_ = true;
        } else {
            entries_.clear();
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    void Forget(typename Entries::iterator it) {
        if (raising_ > 0) {
            dead_ = true;
        } else {
            entries_.erase(it);
        }
    }

    Entries entries_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
    bool dead_ = false;
};

}  // namespace platform
