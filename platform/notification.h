#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/subscription.h"

namespace platform {

/// Identifies one listener of a `Notification`; 0 is never handed out.
using ListenerId = std::uint64_t;

/// A list of listeners that the engine calls when something happens (a scene loaded, the
/// application suspended). Listeners run in the order they were added. A listener added while
/// the notification is being raised is called from the next raise on; one removed during a raise
/// is not called any more, so a component that unsubscribes is never called after it.
///
/// Prefer `Subscribe`, whose token ends the subscription when the subscriber goes away; `Add`
/// and `Remove` by id remain for listeners that live as long as the notification.
template <class... Args>
class Notification {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        SweepEnded();
        entries_.push_back(
            std::make_unique<Entry>(Entry{++lastId_, std::move(listener), true, nullptr}));
        return lastId_;
    }

    /// Adds the listener for as long as the returned token lives.
    Subscription Subscribe(Listener listener) {
        SweepEnded();
        auto [flag, token] = detail::NewSubscription();
        entries_.push_back(
            std::make_unique<Entry>(Entry{++lastId_, std::move(listener), true, std::move(flag)}));
        return std::move(token);
    }

    /// Removes the listener; false when it was not subscribed.
    bool Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->live() && (*it)->id == id) {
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
            if (entry.live() && entry.listener) {
                entry.listener(args...);
            }
        }
        if (--raising_ == 0) {
            SweepEnded();
        }
    }

    std::size_t count() const {
        std::size_t live = 0;
        for (const auto& entry : entries_) {
            live += entry->live() ? 1 : 0;
        }
        return live;
    }
    void Clear() {
        for (auto& entry : entries_) {
            entry->alive = false;
        }
        if (raising_ == 0) {
            entries_.clear();
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool alive;
        /// Set for a token's entry: the token clears it to end the subscription.
        std::shared_ptr<SubscriptionFlag> flag;

        bool live() const { return alive && detail::Live(flag); }
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    void Forget(typename Entries::iterator it) {
        if (raising_ == 0) {
            entries_.erase(it);
        }
    }

    /// Drops the entries removed or ended since, unless a raise is walking the list. Allocates
    /// nothing.
    void SweepEnded() {
        if (raising_ == 0) {
            std::erase_if(entries_,
                          [](const std::unique_ptr<Entry>& entry) { return !entry->live(); });
        }
    }

    Entries entries_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
};

}  // namespace platform
