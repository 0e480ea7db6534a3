/*
 * Checks what a raise does when its listeners edit the list they are being called from. Each
 * listener writes to a local, so the test can see who ran, in what order and with which value. A
 * further raise then shows that the edits lasted.
 */
#include "platform/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Listeners that change the list while it is being raised: one removes itself, one removes a
// later one, one adds another and one raises the notification again.
TEST(NotificationTest, ListenersMayChangeTheListWhileItIsRaised) {
    Notification<int> notification;
    std::vector<std::string> calls;
    // Captured by reference below, because Add returns an id only after its listener has been
    // built.
    ListenerId self = 0;
    ListenerId later = 0;
    self = notification.Add([&](int value) {
        calls.push_back("self " + std::to_string(value));
        notification.Remove(self);
    });
    notification.Add([&](int value) {
        calls.push_back("remover " + std::to_string(value));
        notification.Remove(later);
        // Without this guard the nested Raise(2) would come back here and raise without end.
        if (value == 1) {
            notification.Add([&](int v) { calls.push_back("added " + std::to_string(v)); });
            notification.Raise(2);
        }
    });
    later = notification.Add([&](int value) { calls.push_back("later " + std::to_string(value)); });

    notification.Raise(1);
    // The nested pass reaches the new listener, but the pass for 1 that was already running does
    // not, so there is no "added 1".
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "remover 1", "remover 2", "added 2"}));
    EXPECT_EQ(notification.count(), 2u);

    calls.clear();
    notification.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover 3", "added 3"}));
    EXPECT_FALSE(notification.Remove(self)) << "already gone";
}

TEST(NotificationTest, ClearFromAListenerStopsTheRestOfThePass) {
    Notification<> notification;
    int calls = 0;
    notification.Add([&] {
        ++calls;
        notification.Clear();
    });
    notification.Add([&] { ++calls; });
    notification.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(notification.count(), 0u);
    notification.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
