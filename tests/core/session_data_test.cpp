/*
 * Checks the run's counters: what their setters send to the event channels, and that adding stops
 * at the largest int.
 */
#include "core/session_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/events.h"

namespace core {
namespace {

TEST(SessionData, EverySetFiresItsChannelEvenWithoutChange) {
    std::vector<int> steps;
    std::vector<int> coins;
    Events::onStep.Add(&steps, &steps, [&](int v) { steps.push_back(v); });
    Events::onCoin.Add(&coins, &coins, [&](int v) { coins.push_back(v); });
    SessionData session;
    EXPECT_TRUE(steps.empty());
    // The step is already 0, yet setting it still fires. Channels carry the new total, not the
    // amount added, so AddCoin(0) sends 3 a second time.
    session.SetStep(0);
    session.AddStep(2);
    session.AddCoin(3);
    session.AddCoin(0);
    EXPECT_EQ(steps, (std::vector<int>{0, 2}));
    EXPECT_EQ(coins, (std::vector<int>{3, 3}));
    Events::onStep.Remove(&steps, &steps);
    Events::onCoin.Remove(&coins, &coins);
}

TEST(SessionData, CountersHoldAtTheIntsTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    SessionData session;
    // One below the top plus 10 gives the top itself, where plain signed addition would overflow,
    // which is undefined behaviour.
    session.set_coin(kTop - 1);
    session.AddCoin(10);
    session.set_gem(kTop);
    session.AddGem(1);
    session.set_score(kTop);
    session.AddScore(1);
    EXPECT_EQ(session.coin(), kTop);
    EXPECT_EQ(session.gem(), kTop);
    EXPECT_EQ(session.score(), kTop);
}

}  // namespace
}  // namespace core
