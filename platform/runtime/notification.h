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
        auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(listener), true});
        entries_.push_back(entry);
        return entry->id;
    }

    /// Removes the listener; false when it was not subscribed.
    bool Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->alive && entry->listener) {
                entry->listener(args...);
            }
        }
    }

    std::size_t count() const { return entries_.size(); }
    void Clear() {
        for (auto& entry : entries_) {
            entry->alive = false;
        }
        entries_.clear();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace platform
