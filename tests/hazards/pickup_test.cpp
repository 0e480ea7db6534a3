/*
 * Checks how much a pickup gives, who can collect it and that it pays out once. The fixture
 * records the coin and gem events of a run on the flat strip. Some tests move the player onto a
 * spawned pickup and step frames, so that the physics delivers the touch; others call the trigger
 * method directly, to control exactly which collider arrives and when.
 */
#include "hazards/pickup.h"

#include <gtest/gtest.h>

#include <array>

#include "core/game_manager.h"
#include "hazard_test_env.h"
#include "world/ld.h"

namespace hazards {
namespace {

using testing::HazardEnv;

class PickupTest : public ::testing::Test {
protected:
    // Each listener is registered under the fixture and the address of its vector; the same pair
    // is needed to remove it.
    void SetUp() override {
        core::Events::onCoin.Add(this, &coinEvents,
                                 [this](std::int32_t n) { coinEvents.push_back(n); });
        core::Events::onGem.Add(this, &gemEvents,
                                [this](std::int32_t n) { gemEvents.push_back(n); });
    }
    // The listeners write into this fixture's vectors, so they must be gone before the vectors
    // are.
    void TearDown() override {
        core::Events::onCoin.Remove(this, &coinEvents);
        core::Events::onGem.Remove(this, &gemEvents);
    }
    platform::Collider2D& PlayerCollider() const {
        return *hz.player().GetComponent<platform::Collider2D>();
    }

    // Declared first and so destroyed last: the run is still up when the two vectors go.
    HazardEnv hz;
    std::vector<std::int32_t> coinEvents;
    std::vector<std::int32_t> gemEvents;
};

TEST_F(PickupTest, ARangeOfOneValueAlwaysGivesIt) {
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Pickup::DrawAmount({2, 2}), 2);
    }
}

TEST_F(PickupTest, ARangeIsDrawnUniformlyWithBothEnds) {
    // A fixed seed makes the draws, and so the counts, the same on each run.
    platform::Random::SetSeed(11);
    // Four slots let an amount from 1 to 3 be its own index; slot 0 stays at zero.
    std::array<int, 4> counts{};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const std::int32_t amount = Pickup::DrawAmount({1, 3});
        ASSERT_GE(amount, 1);
        ASSERT_LE(amount, 3);
        ++counts[static_cast<std::size_t>(amount)];
    }
    for (int amount = 1; amount <= 3; ++amount) {
        // 3000 draws over three values give about 1000 each, and 3000 / 20 allows 150 either way.
        EXPECT_NEAR(counts[static_cast<std::size_t>(amount)], kDraws / 3, kDraws / 20);
    }
}

TEST_F(PickupTest, CoinsAndGemsReachTheRunsCountersWithSoundAndText) {
    hz.Spawn("coin", {2.0f, 0.0f});
    hz.Spawn("gem", {4.0f, 0.0f});
    // The counters are read before the touch and compared as differences, so what the session
    // already held doesn't matter.
    const auto coins = core::GameManager::Session().coin();
    const auto gems = core::GameManager::Session().gem();
    hz.PlacePlayer(2.0f);
    hz.env.Frames(3);
    hz.PlacePlayer(4.0f);
    hz.env.Frames(3);
    const world::TierConfiguration& tier = world::LD::tierConfig();
    // Comparing with the lower end is exact only while the tier's range holds a single value.
    EXPECT_EQ(core::GameManager::Session().coin() - coins, tier.coinAmountRange.min);
    EXPECT_EQ(core::GameManager::Session().gem() - gems, tier.gemAmountRange.min);
    EXPECT_EQ(coinEvents.size(), 1u);
    EXPECT_EQ(gemEvents.size(), 1u);
    EXPECT_EQ(hz.sounds->Played(), std::vector<std::string>({"PickupCoin", "PickupGem"}));
    ASSERT_EQ(hz.texts.size(), 2u);
    EXPECT_EQ(hz.texts[0].text, "+" + std::to_string(tier.coinAmountRange.min));
    EXPECT_FALSE(hz.texts[0].critical);
    EXPECT_NEAR(hz.texts[0].at.y, -0.25f, 0.001f) << "a quarter below the pickup";
}

TEST_F(PickupTest, TwoCollidersTouchingInOneStepCollectOnce) {
    platform::GameObject& coin = hz.Spawn("coin", {9.0f, 0.0f});
    Pickup& pickup = *coin.GetComponent<Pickup>();
    const auto coins = core::GameManager::Session().coin();
    // No frame passes between the two calls, so the pickup itself has to refuse the second one
    // instead of relying on its removal.
    pickup.OnTriggerEnter2D(PlayerCollider());
    pickup.OnTriggerEnter2D(PlayerCollider());
    EXPECT_EQ(coinEvents.size(), 1u);
    EXPECT_EQ(core::GameManager::Session().coin() - coins,
              world::LD::tierConfig().coinAmountRange.min);
}

TEST_F(PickupTest, TwoPickupsTouchedInOneFrameAreBothCollected) {
    hz.Spawn("coin", {5.0f, 0.0f});
    hz.Spawn("coin", {5.2f, 0.0f});
    // Halfway between the two, 0.1 from each, so both are touched from one position.
    hz.PlacePlayer(5.1f);
    hz.env.Frames(3);
    EXPECT_EQ(coinEvents.size(), 2u);
}

TEST_F(PickupTest, OnlyThePlayerCollects) {
    // A handle is used because it reads null once the object is destroyed.
    const platform::Handle<platform::GameObject> coin(&hz.Spawn("coin", {9.0f, 0.0f}));
    platform::GameObject& other = platform::GameObject::Create("Rock");
    auto& collider = other.AddComponent<platform::BoxCollider2D>();
    coin->GetComponent<Pickup>()->OnTriggerEnter2D(collider);
    // Gives a wrongly requested removal a frame to take effect before the check.
    hz.env.Frames(1);
    EXPECT_NE(coin.Get(), nullptr);
    EXPECT_TRUE(coinEvents.empty());
}

}  // namespace
}  // namespace hazards
