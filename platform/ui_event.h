#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/subscription.h"

namespace platform {

/// Identifies one listener of a `UiEvent`, for removing it later.
using UiListenerId = std::uint32_t;

/// A list of callbacks that interface elements raise (a button's click, a toggle's value).
/// Listeners may add or remove listeners, themselves included, while the event runs: one
/// removed during the call is not called, one added is called from the next raise on.
/// `Subscribe` ties a listener to a token: once the token is gone the listener is not called.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiListenerId AddListener(Listener listener) {
        const UiListenerId id = ++lastId_;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener)), nullptr});
        return id;
    }
    /// Adds the listener for as long as the returned token lives.
    Subscription Subscribe(Listener listener) {
        std::erase_if(listeners_, [](const Entry& e) { return !detail::Live(e.flag); });
        auto [flag, token] = detail::NewSubscription();
        listeners_.push_back(
            {++lastId_, std::make_shared<Listener>(std::move(listener)), std::move(flag)});
        return std::move(token);
    }
    /// Returns false when no listener has this id.
    bool RemoveListener(UiListenerId id) {
        const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                     [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) {
            return false;
        }
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const {
        return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                              [](const Entry& e) { return detail::Live(e.flag); }));
    }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere && detail::Live(entry.flag) && *entry.listener) {
                (*entry.listener)(args...);
            }
        }
    }

private:
    struct Entry {
        UiListenerId id;
        std::shared_ptr<Listener> listener;
        /// Set for a token's entry: the token clears it to end the subscription.
        std::shared_ptr<SubscriptionFlag> flag;
    };
    std::vector<Entry> listeners_;
    UiListenerId lastId_ = 0;
};

class GameObject;

/// What an element learns about the pointer when it is told of a press, a release or a drag.
/// Positions are screen pixels with the origin at the bottom-left (see `UiScreen`).
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    /// Movement since the previous frame, screen pixels.
    Vec2 delta;
    /// The object that took the press (its click handler), if any.
    GameObject* pointerPress = nullptr;
    /// The topmost object under the pointer.
    GameObject* pointerCurrent = nullptr;
    bool dragging = false;
    /// Still a click if released over the same handler (false once a drag took over).
    bool eligibleForClick = false;
};

}  // namespace platform
