#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/subscription.h"

namespace core {

/// A process-wide publish/subscribe channel. Subscribers run in the order they were added,
/// synchronously on the firing thread. A subscriber is identified by its receiver and its
/// handler: two subscriptions of the same member function on the same object are equal, so
/// `Remove` undoes exactly the matching `Add`.
///
/// Firing works on a snapshot of the list: subscribers added or removed while a firing runs
/// (including one removing itself) take effect from the next firing. Add and Remove swap the
/// whole list under a lock, so they are safe against one another from any thread.
///
/// `Subscribe` returns a token (`platform::Subscription`) that ends the subscription when it is
/// destroyed; a subscriber whose token has ended is not called again, not even by a firing
/// already in progress. Components hold their tokens as members; `Add`/`Remove` remain for
/// subscribers that outlive the channel's use.
template <class... Args>
class BasicGameEvent {
    static_assert(sizeof...(Args) <= 1, "a channel carries at most one parameter");

public:
    using Callback = std::function<void(Args...)>;

    /// Identity of a handler: the bytes of a member or free function pointer, or a caller's tag.
    struct HandlerKey {
        std::array<std::byte, 2 * sizeof(void*)> bytes{};
        bool operator==(const HandlerKey&) const = default;
    };

    constexpr BasicGameEvent() = default;
    BasicGameEvent(const BasicGameEvent&) = delete;
    BasicGameEvent& operator=(const BasicGameEvent&) = delete;

    /// Subscribes `callback` for as long as the returned token lives.
    [[nodiscard]] platform::Subscription Subscribe(Callback callback) {
        auto [flag, token] = platform::detail::NewSubscription();
        Insert({nullptr, HandlerKey{}, std::move(callback), std::move(flag)});
        return std::move(token);
    }
    /// Subscribes `method` on `receiver` for as long as the returned token lives.
    template <class R>
    [[nodiscard]] platform::Subscription Subscribe(R& receiver, void (R::*method)(Args...)) {
        R* target = &receiver;
        return Subscribe(
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
    }

    /// Subscribes `method` on `receiver`. The receiver must unsubscribe before it goes away.
    template <class R>
    void Add(R& receiver, void (R::*method)(Args...)) {
        R* target = &receiver;
        Insert({&receiver, KeyOf(method), [target, method](Args... args) {
                    (target->*method)(std::forward<Args>(args)...);
                }});
    }
    template <class R>
    void Remove(R& receiver, void (R::*method)(Args...)) {
        Erase(&receiver, KeyOf(method));
    }

    /// Subscribes a free function (no receiver).
    void Add(void (*function)(Args...)) { Insert({nullptr, KeyOf(function), function}); }
    void Remove(void (*function)(Args...)) { Erase(nullptr, KeyOf(function)); }

    /// Subscribes any callable under an explicit identity (`receiver`, `tag`), for lambdas.
    void Add(const void* receiver, const void* tag, Callback callback) {
        Insert({receiver, KeyOf(tag), std::move(callback)});
    }
    void Remove(const void* receiver, const void* tag) { Erase(receiver, KeyOf(tag)); }

    /// Runs every subscriber in order with `args`. A channel nobody subscribed to does nothing.
    void Trigger(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        // The shared do-nothing subscriber always leads, so an untouched channel is a list of one.
        DoNothing(args...);
        if (!snapshot) {
            return;
        }
        for (const Subscriber& subscriber : *snapshot) {
            if (platform::detail::Live(subscriber.flag)) {
                subscriber.callback(args...);
            }
        }
    }

    /// Number of subscriptions added and neither removed nor ended (the do-nothing subscriber is
    /// not counted).
    std::size_t SubscriberCount() const {
        std::lock_guard lock(mutex_);
        if (!list_) {
            return 0;
        }
        return static_cast<std::size_t>(std::count_if(
            list_->begin(), list_->end(),
            [](const Subscriber& subscriber) { return platform::detail::Live(subscriber.flag); }));
    }

private:
    struct Subscriber {
        const void* receiver;
        HandlerKey key;
        Callback callback;
        /// Set for a token's subscription: the token clears it to end the subscription.
        std::shared_ptr<platform::SubscriptionFlag> flag;
    };
    using List = std::vector<Subscriber>;

    static void DoNothing(const std::remove_reference_t<Args>&...) {}

    template <class P>
    static HandlerKey KeyOf(P pointer) {
        static_assert(sizeof(P) <= sizeof(HandlerKey::bytes), "handler pointer too large");
        HandlerKey key;
        std::memcpy(key.bytes.data(), &pointer, sizeof(P));
        return key;
    }

    void Insert(Subscriber subscriber) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>();
        if (list_) {
            // Ended token subscriptions are dropped here, the next time the list is rebuilt.
            std::copy_if(list_->begin(), list_->end(), std::back_inserter(*next),
                         [](const Subscriber& s) { return platform::detail::Live(s.flag); });
        }
        next->push_back(std::move(subscriber));
        list_ = std::move(next);
    }

    void Erase(const void* receiver, const HandlerKey& key) {
        std::lock_guard lock(mutex_);
        if (!list_) {
            return;
        }
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (!it->flag && it->receiver == receiver && it->key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
                list_ = std::move(next);
                return;
            }
        }
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
};

namespace detail {
template <class T>
struct EventFor {
    using type = BasicGameEvent<T>;
};
template <>
struct EventFor<void> {
    using type = BasicGameEvent<>;
};
}  // namespace detail

/// `GameEvent<>` is a channel whose subscribers take no argument (`Events::onJump`);
/// `GameEvent<T>` passes one value of type T (`Events::onStep` carries the new step).
template <class T = void>
using GameEvent = typename detail::EventFor<T>::type;

}  // namespace core
