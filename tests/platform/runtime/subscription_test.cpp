/*
 * Runs one set of lifetime tests against both Notification and UiEvent. The two adapters give them
 * the same Subscribe, Raise and Count, so each test body compiles for either. A Subscription owns
 * its listener: destroying the token or assigning over it ends the calls, even in the middle of a
 * raise, and moving it hands the ownership on.
 */
#include "platform/subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/notification.h"
#include "platform/ui_event.h"

namespace platform {
namespace {

// The engine's two kinds of channel, seen through the calls these tests make.
struct NotificationChannel {
    Notification<int> channel;
    template <class F>
    Subscription Subscribe(F f) {
        return channel.Subscribe(std::move(f));
    }
    void Raise(int value) { channel.Raise(value); }
    std::size_t Count() const { return channel.count(); }
};
struct UiEventChannel {
    UiEvent<int> channel;
    template <class F>
    Subscription Subscribe(F f) {
        return channel.Subscribe(std::move(f));
    }
    void Raise(int value) { channel.Invoke(value); }
    // Cast to the type the other adapter returns, so the tests can compare either count with 0u or
    // 1u.
    std::size_t Count() const { return static_cast<std::size_t>(channel.ListenerCount()); }
};

template <class T>
class SubscriptionTest : public ::testing::Test {};
using Channels = ::testing::Types<NotificationChannel, UiEventChannel>;
TYPED_TEST_SUITE(SubscriptionTest, Channels);

TYPED_TEST(SubscriptionTest, ADestroyedTokenIsNeverCalledAgain) {
    TypeParam channel;
    std::vector<int> calls;
    {
        Subscription token = channel.Subscribe([&](int v) { calls.push_back(v); });
        EXPECT_TRUE(token.active());
        channel.Raise(1);
    }
    channel.Raise(2);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(channel.Count(), 0u);
}

// The case plain removal cannot cover: an earlier listener destroys a later one's owner in
// the middle of a raise; the later one must not run on its destroyed owner.
TYPED_TEST(SubscriptionTest, AnOwnerDestroyedDuringARaiseIsNotCalledInThatRaise) {
    struct Owner {
        std::vector<int>* calls;
        Subscription token;
    };
    TypeParam channel;
    std::vector<int> calls;
    auto owner = std::make_unique<Owner>(Owner{&calls, {}});
    // Subscribed first so that it runs first; the reset destroys the owner, and the token in it,
    // before the second listener's turn.
    Subscription first = channel.Subscribe([&](int) { owner.reset(); });
    Owner* raw = owner.get();
    // By then raw would dangle, so this listener must be skipped although the raise began while it
    // was subscribed.
    owner->token = channel.Subscribe([raw](int v) { raw->calls->push_back(v); });
    channel.Raise(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(channel.Count(), 1u);
}

TYPED_TEST(SubscriptionTest, ATokenMayOutliveItsChannel) {
    Subscription token;
    {
        TypeParam channel;
        token = channel.Subscribe([](int) {});
        EXPECT_TRUE(token.active());
    }
    EXPECT_FALSE(token.active());
    token.Reset();  // nothing to end, nothing touched
}

TYPED_TEST(SubscriptionTest, MovingKeepsTheSubscriptionAndAssigningOverEndsIt) {
    TypeParam channel;
    int a = 0;
    int b = 0;
    Subscription moved = channel.Subscribe([&](int) { ++a; });
    Subscription holder = std::move(moved);
    EXPECT_FALSE(moved.active());
    channel.Raise(0);
    // The new listener is added before the old token is overwritten, so both exist for a moment;
    // the assignment then ends the first, and a stays at 1.
    holder = channel.Subscribe([&](int) { ++b; });
    channel.Raise(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(channel.Count(), 1u);
}

}  // namespace
}  // namespace platform
