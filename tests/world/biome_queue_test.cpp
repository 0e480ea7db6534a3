/*
 * Checks the order in which biomes are played and the tier that goes with each. The plain builder
 * starts from a saved biome and tier, moves through the list and writes the tier to the static
 * LD::currentTier, which the tests read back. The shuffling builder keeps the list order for one
 * pass and then mixes each further pass. As the tier is shared state, each test that builds a
 * queue first creates a ScopedWorldState, which is destroyed after the queue.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/store_data.h"
#include "platform/log.h"
#include "world/biome_queue_builder.h"
#include "world/biome_queue_builder_shuffle.h"
#include "world/configuration_error.h"
#include "world/ld.h"
#include "world_test_support.h"

namespace world {
namespace {

core::StoreData Saved(std::string biome, std::int32_t tier) {
    core::StoreData data;
    data.currentBiome = std::move(biome);
    data.currentTier = tier;
    return data;
}

// "id@tier" for each of the next `count` biomes, tier read from LD after each pick.
std::vector<std::string> Take(BiomeQueueBuilder& queue, int count) {
    std::vector<std::string> order;
    for (int i = 0; i < count; ++i) {
        // The pick must come before the tier is read, since picking the first biome of a new pass
        // can raise it.
        const auto biome = queue.GetNextBiome();
        order.push_back(biome->Id() + "@" + std::to_string(static_cast<int>(LD::currentTier)));
    }
    return order;
}

struct QueueCase {
    const char* biome;
    std::int32_t tier;
    std::vector<std::string> expected;
};

class BiomeQueueOrderTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(BiomeQueueOrderTest, PlaysFromTheSavedBiomeAndTier) {
    testing::ScopedWorldState state;
    const QueueCase& c = GetParam();
    BiomeQueueBuilder queue(testing::FourBiomes(), Saved(c.biome, c.tier));
    EXPECT_EQ(Take(queue, static_cast<int>(c.expected.size())), c.expected);
}

// A saved tier 0 becomes 1 at the first return to jungle and stays 1 at later ones, as the first
// case shows over two returns. Saved tiers 1 and 2 do not change.
INSTANTIATE_TEST_SUITE_P(
    SavedStarts, BiomeQueueOrderTest,
    ::testing::Values(
        QueueCase{"cave",
                  0,
                  {"cave@0", "magma@0", "jungle@1", "dune@1", "cave@1", "magma@1", "jungle@1",
                   "dune@1", "cave@1", "magma@1"}},
        QueueCase{
            "jungle",
            1,
            {"jungle@1", "dune@1", "cave@1", "magma@1", "jungle@1", "dune@1", "cave@1", "magma@1"}},
        QueueCase{"jungle", 0, {"jungle@0", "dune@0", "cave@0", "magma@0", "jungle@1"}},
        // The last biome and the last tier: the tier never drops inside a run.
        QueueCase{"magma", 2, {"magma@2", "jungle@2", "dune@2", "cave@2", "magma@2", "jungle@2"}},
        QueueCase{"magma", 0, {"magma@0", "jungle@1", "dune@1"}}));

// No biome is picked here: the constructor alone must set the tier. Saved tier 1 counts from zero
// and so means Tier2. Starting at index 1 of four leaves dune, cave and magma, hence the size of
// 3.
TEST(BiomeQueueTest, TheSavedTierIsWrittenToTheLayoutAtOnce) {
    testing::ScopedWorldState state;
    BiomeQueueBuilder queue(testing::FourBiomes(), Saved("dune", 1));
    EXPECT_EQ(LD::currentTier, TierLevel::Tier2);
    EXPECT_EQ(queue.currentBiomeIndex(), 1);
    EXPECT_EQ(queue.biomeQueue().size(), 3u);
}

TEST(BiomeQueueTest, AnUnknownSavedBiomeStartsFromTheFirstWithAWarning) {
    testing::ScopedWorldState state;
    // Created before the queue because the warning comes from the constructor.
    platform::LogCapture log;
    BiomeQueueBuilder queue(testing::FourBiomes(), Saved("swamp", 0));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "swamp"));
    EXPECT_EQ(Take(queue, 2), (std::vector<std::string>{"jungle@0", "dune@0"}));
}

// Valid tiers are 0 to 2. The value 3 is the first one past the end, where a limit that is off by
// one would show. The saved biome is kept even when its tier is corrected.
TEST(BiomeQueueTest, ASavedTierOutOfRangeIsClampedWithAWarning) {
    const std::pair<std::int32_t, TierLevel> cases[] = {
        {-1, TierLevel::Tier1}, {7, TierLevel::Tier3}, {3, TierLevel::Tier3}};
    for (const auto& [saved, expected] : cases) {
        testing::ScopedWorldState state;
        platform::LogCapture log;
        BiomeQueueBuilder queue(testing::FourBiomes(), Saved("cave", saved));
        EXPECT_EQ(LD::currentTier, expected) << saved;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "tier")) << saved;
        EXPECT_EQ(queue.GetNextBiome()->Id(), "cave");
    }
}

TEST(BiomeQueueTest, AnEmptyListIsAConfigurationError) {
    testing::ScopedWorldState state;
    EXPECT_THROW(BiomeQueueBuilder({}, Saved("jungle", 0)), ConfigurationError);
    EXPECT_THROW(BiomeQueueBuilderShuffle({}), ConfigurationError);
}

TEST(BiomeQueueShuffleTest, FirstPassKeepsOrderAndNoBiomeRepeatsAcrossPasses) {
    testing::ScopedWorldState state;
    const auto biomes = testing::FourBiomes();
    // A fixed seed makes every run draw the same orders, so a failure can be repeated.
    BiomeQueueBuilderShuffle queue(biomes, platform::SystemRandom(99));
    std::vector<std::string> first;
    for (int i = 0; i < 4; ++i) {
        first.push_back(queue.GetNextBiome()->Id());
    }
    EXPECT_EQ(first, (std::vector<std::string>{"jungle", "dune", "cave", "magma"}));
    std::string previous = first.back();
    // A fair shuffle of four starts with the previous pass's last biome about one time in four, so
    // 200 passes would almost surely expose a missing check at the seam.
    for (int pass = 0; pass < 200; ++pass) {
        std::set<std::string> seen;
        for (int i = 0; i < 4; ++i) {
            const std::string id = queue.GetNextBiome()->Id();
            if (i == 0) {
                ASSERT_NE(id, previous) << "pass " << pass << " starts with the last biome";
            }
            seen.insert(id);
            previous = id;
        }
        EXPECT_EQ(seen.size(), 4u) << "every pass holds every biome once";
    }
}

// Both entries are the same biome, so no order can start with a different one. A queue that
// reshuffled until the first differs from the last would hang here; it must accept the repeat
// instead.
TEST(BiomeQueueShuffleTest, ASingleBiomeRepeatsInsteadOfReshufflingForever) {
    testing::ScopedWorldState state;
    auto only = testing::MakeBiome("jungle");
    BiomeQueueBuilderShuffle queue({only, only});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(queue.GetNextBiome(), only);
    }
}

}  // namespace
}  // namespace world
