#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace platform {

/// The state a channel's entry shares with the token that holds it: cleared by the token, read
/// by the channel before each call. The channel owns it; the token only watches it, so a token
/// that outlives its channel finds it gone and does nothing.
struct SubscriptionFlag {
    std::atomic<bool> live{true};
};

/// Holds one subscription to a channel (`core::GameEvent`, `Notification`, `UiEvent`) and ends
/// it when destroyed, reset or assigned over. From then on the subscriber is never called, not
/// even by a raise already in progress. Move-only; a default-made token holds nothing.
///
/// A component keeps its tokens as members, so whatever destroys the component also ends its
/// subscriptions:
///
///     platform::Subscription onStep_;
///     void OnEnable() override { onStep_ = core::Events::onStep.Subscribe(*this, &Me::OnStep); }
///     void OnDisable() override { onStep_.Reset(); }
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<SubscriptionFlag> flag) : flag_(std::move(flag)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : flag_(std::exchange(other.flag_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            flag_ = std::exchange(other.flag_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Ends the subscription now; a token holding nothing does nothing.
    void Reset() {
        if (const std::shared_ptr<SubscriptionFlag> flag = flag_.lock()) {
            flag->live.store(false, std::memory_order_release);
        }
        flag_.reset();
    }

    /// True while the subscriber would be called: the token holds a subscription and its
    /// channel still exists.
    bool active() const {
        const std::shared_ptr<SubscriptionFlag> flag = flag_.lock();
        return flag && flag->live.load(std::memory_order_acquire);
    }

private:
    std::weak_ptr<SubscriptionFlag> flag_;
};

namespace detail {
/// For channels: a fresh flag and the token that watches it.
inline std::pair<std::shared_ptr<SubscriptionFlag>, Subscription> NewSubscription() {
    auto flag = std::make_shared<SubscriptionFlag>();
    Subscription token{std::weak_ptr<SubscriptionFlag>(flag)};
    return {std::move(flag), std::move(token)};
}
/// True unless the entry is held by a token that ended it.
inline bool Live(const std::shared_ptr<SubscriptionFlag>& flag) {
    return !flag || flag->live.load(std::memory_order_acquire);
}
}  // namespace detail

}  // namespace platform
