/*
 * Tests GameEvent, a channel that calls its subscribers in the order they were added. An entry is
 * known by its receiver and handler; Add and Remove manage entries by hand, while Subscribe
 * returns a token that ends the subscription when destroyed. The cases pin down what happens when
 * the list changes during a firing, when a firing starts another, and when several threads use one
 * channel. Most of them write to a shared log and compare its order.
 */
#include "core/game_event.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/events.h"

namespace core {
namespace {

// Several recorders can write to one log, which makes the order between receivers visible. The log
// is not owned and must outlive them.
struct Recorder {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnFire() { log->push_back(name); }
    void OnValue(int value) { log->push_back(name + std::to_string(value)); }
    void OnOther() { log->push_back(name + "-other"); }
};

TEST(GameEvent, FiringWithoutSubscribersDoesNothing) {
    GameEvent<> channel;
    GameEvent<int> valued;
    channel.Trigger();
    valued.Trigger(3);
    EXPECT_EQ(channel.SubscriberCount(), 0u);
}

TEST(GameEvent, RunsSubscribersInOrderWithTheValue) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    GameEvent<int> channel;
    channel.Add(a, &Recorder::OnValue);
    channel.Add(b, &Recorder::OnValue);
    channel.Trigger(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
}

TEST(GameEvent, DuplicateRunsTwiceAndOneRemoveLeavesOne) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    GameEvent<> channel;
    channel.Add(a, &Recorder::OnFire);
    channel.Add(a, &Recorder::OnFire);
    channel.Trigger();
    EXPECT_EQ(log.size(), 2u);
    channel.Remove(a, &Recorder::OnFire);
    log.clear();
    channel.Trigger();
    EXPECT_EQ(log.size(), 1u);
}

TEST(GameEvent, RemoveMatchesReceiverAndHandlerOnly) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    GameEvent<> channel;
    channel.Add(a, &Recorder::OnFire);
    channel.Add(a, &Recorder::OnOther);
    // Never added: same handler on another receiver, and another handler.
    channel.Remove(b, &Recorder::OnFire);
    channel.Remove(a, &Recorder::OnFire);
    channel.Trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"a-other"}));
}

// The entries are a, b, a. Removing the last match leaves a, b; removing the first would leave b,
// a, so the order in the log tells the two apart.
TEST(GameEvent, RemoveTakesTheLastMatchingEntry) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    GameEvent<> channel;
    channel.Add(a, &Recorder::OnFire);
    channel.Add(b, &Recorder::OnFire);
    channel.Add(a, &Recorder::OnFire);
    channel.Remove(a, &Recorder::OnFire);
    channel.Trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(GameEvent, ChangesDuringAFiringApplyFromTheNextOne) {
    std::vector<std::string> log;
    GameEvent<> channel;
    int tag = 0;
    int late = 0;
    // Lambdas cannot be compared, so the two addresses serve as receiver and handler for a later
    // Remove. This one removes its own entry and then goes on using its captures, so the channel
    // must keep it alive until it returns.
    channel.Add(&tag, &tag, [&] {
        log.push_back("self");
        channel.Remove(&tag, &tag);
        channel.Add(&late, &late, [&] { log.push_back("late"); });
    });
    channel.Add(&log, &log, [&] { log.push_back("second"); });
    channel.Trigger();
    // The firing uses the list as it was at Trigger, so "late" waits for the next one and "second"
    // is not skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "second"}));
    log.clear();
    channel.Trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "late"}));
}

TEST(GameEvent, ReentrantFiringCompletesBeforeTheOuterContinues) {
    std::vector<std::string> log;
    GameEvent<int> channel;
    int first = 0;
    int second = 0;
    channel.Add(&first, &first, [&](int depth) {
        log.push_back("first" + std::to_string(depth));
        // Only depth 0 fires again, which stops the recursion. The inner firing runs both
        // subscribers with 1 before the outer one reaches second with 0.
        if (depth == 0) {
            channel.Trigger(1);
        }
    });
    channel.Add(&second, &second,
                [&](int depth) { log.push_back("second" + std::to_string(depth)); });
    channel.Trigger(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first0", "first1", "second1", "second0"}));
}

void FreeHandler(int value);
int freeHandlerTotal = 0;
void FreeHandler(int value) {
    freeHandlerTotal += value;
}

TEST(GameEvent, FreeFunctionsSubscribeAndUnsubscribe) {
    // The total is a global, so it is cleared in case the test runs more than once in a process.
    freeHandlerTotal = 0;
    GameEvent<int> channel;
    channel.Add(&FreeHandler);
    channel.Trigger(2);
    channel.Remove(&FreeHandler);
    channel.Trigger(5);
    EXPECT_EQ(freeHandlerTotal, 2);
}

TEST(GameEvent, AddAndRemoveFromManyThreadsLoseNothing) {
    GameEvent<int> channel;
    std::atomic<int> calls{0};
    std::array<int, 4> receivers{};
    std::vector<std::thread> threads;
    for (int& receiver : receivers) {
        threads.emplace_back([&channel, &calls, &receiver] {
            // Each round adds an entry and removes it again, while other threads do the same and
            // fire. The one Add after the loop is what remains, so four threads must leave exactly
            // four entries.
            for (int i = 0; i < 500; ++i) {
                channel.Add(&receiver, &receiver, [&calls](int) { ++calls; });
                channel.Trigger(i);
                channel.Remove(&receiver, &receiver);
            }
            channel.Add(&receiver, &receiver, [&calls](int) { ++calls; });
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(channel.SubscriberCount(), receivers.size());
    // How many calls the rounds made depends on timing, so the count starts over before the firing
    // that is checked.
    calls = 0;
    channel.Trigger(0);
    EXPECT_EQ(calls, 4);
}

TEST(GameEvent, ATokenEndsItsSubscriptionWhenDestroyed) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    GameEvent<int> channel;
    {
        platform::Subscription token = channel.Subscribe(a, &Recorder::OnValue);
        channel.Trigger(1);
        EXPECT_EQ(channel.SubscriberCount(), 1u);
    }
    channel.Trigger(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(channel.SubscriberCount(), 0u);
}

// Plain removal takes effect from the next firing; a token's subscriber that is destroyed by
// an earlier subscriber of the same firing must not be called on its way out.
TEST(GameEvent, ASubscriberDestroyedMidFiringIsNotCalled) {
    struct Listener {
        std::vector<std::string>* log;
        platform::Subscription token;
        void OnFire() { log->push_back("destroyed listener called"); }
    };
    std::vector<std::string> log;
    GameEvent<> channel;
    auto listener = std::make_unique<Listener>(Listener{&log, {}});
    // Subscribed before the listener, so it runs first and destroys the listener while that entry
    // is still due in the same firing. Calling it then would use freed memory.
    platform::Subscription first = channel.Subscribe([&] { listener.reset(); });
    listener->token = channel.Subscribe(*listener, &Listener::OnFire);
    channel.Trigger();
    EXPECT_EQ(listener, nullptr);
    EXPECT_TRUE(log.empty());
}

// The token must notice that its channel is gone, because its destructor runs later and has
// nothing left to unsubscribe from.
TEST(GameEvent, ATokenMayOutliveItsChannel) {
    platform::Subscription token;
    {
        GameEvent<> channel;
        token = channel.Subscribe([] {});
        EXPECT_TRUE(token.active());
    }
    EXPECT_FALSE(token.active());
}

TEST(Events, ChannelsAreSharedProcessWide) {
    std::vector<std::string> log;
    Recorder a{&log, "step"};
    Events::onStep.Add(a, &Recorder::OnValue);
    Events::onStep.Trigger(4);
    // The channel is global and would keep pointing at the local recorder after the test ends.
    Events::onStep.Remove(a, &Recorder::OnValue);
    Events::onStep.Trigger(5);
    EXPECT_EQ(log, (std::vector<std::string>{"step4"}));
    EXPECT_EQ(Events::onStep.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace core
