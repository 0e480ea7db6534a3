#include "core/session_data.h"

#include <gtest/gtest.h>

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
    session.SetStep(0);
    session.AddStep(2);
    session.AddCoin(3);
    session.AddCoin(0);
    EXPECT_EQ(steps, (std::vector<int>{0, 2}));
    EXPECT_EQ(coins, (std::vector<int>{3, 3}));
    Events::onStep.Remove(&steps, &steps);
    Events::onCoin.Remove(&coins, &coins);
}

}  // namespace
}  // namespace core
