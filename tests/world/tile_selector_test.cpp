/*
 * Checks which tile name a TileSelector returns for a step, how it weighs entities and how it lays
 * out slots to skip. A test fills the entity table through Use, then asks for tiles step by step;
 * the selector remembers earlier picks and occurrence counts, so the order of calls matters. An
 * empty name stands for a plain tile. ScopedWorldState seeds the random stream, which keeps the
 * statistical and repeated-draw tests reproducible.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "world/configuration_error.h"
#include "world/spawnable_entity.h"
#include "world/tile_selector.h"
#include "world_test_support.h"

namespace world {
namespace {

TileConfiguration Config() {
    return TileConfiguration{.tileBase = "TileBase",
                             .tileSafezone = "TileSafezone",
                             .tileEthereal = "TileEthereal",
                             .tileCheckpoint = "TileCheckpoint"};
}

SpawnableEntity Entity(std::string id, float weight) {
    SpawnableEntity entity;
    entity.entityTemplate = std::move(id);
    entity.weight = weight;
    entity.recoveryStep = 1;  // no recovery delay unless a test asks for it
    return entity;
}

class TileSelectorTest : public ::testing::Test {
protected:
    testing::ScopedWorldState state{77};
    TileSelector selector{8, Config()};
    // Tests edit this table after Use and expect the selector to follow, as when a weight drops to
    // zero between two picks, so it lives in the fixture and not in a local.
    std::vector<SpawnableEntity> entities;

    void Use(std::vector<SpawnableEntity> table) {
        entities = std::move(table);
        selector.InitializeEntities(entities);
    }
    // Picks for steps first..first+count-1 without a slot pattern.
    std::vector<std::string> Picks(std::int32_t first, int count, std::int32_t relativeOffset = 0) {
        std::vector<std::string> picks;
        for (int i = 0; i < count; ++i) {
            const std::int32_t step = first + i;
            // The first argument is the absolute step, the second the step within the biome; with
            // the default offset of 0 they are equal. Each call moves the selector's state on, so
            // later picks depend on earlier ones.
            picks.push_back(selector.SelectWeightedRandom(step, step - relativeOffset));
        }
        return picks;
    }
};

TEST_F(TileSelectorTest, SpecialTilesComeFirstAndClearThePreviousPick) {
    Use({Entity("coin", 1.0f)});
    EXPECT_EQ(selector.DetermineTileTemplate(50, 50, false, false, false, 0), "coin");
    ASSERT_NE(selector.lastSelectedEntity(), nullptr);
    // The flags are ranked: the first beats the other two, the third beats the second, and the
    // second alone gives a plain tile although coin is the only entity and would otherwise be
    // picked.
    EXPECT_EQ(selector.DetermineTileTemplate(51, 51, true, true, true, 1), "TileSafezone");
    EXPECT_EQ(selector.lastSelectedEntity(), nullptr);
    EXPECT_EQ(selector.DetermineTileTemplate(52, 52, false, true, true, 2), "TileCheckpoint");
    EXPECT_EQ(selector.DetermineTileTemplate(53, 53, false, true, false, 3), "");
}

TEST_F(TileSelectorTest, PicksFollowTheWeights) {
    Use({Entity("coin", 6.0f), Entity("gem", 3.0f), Entity("enemy_melee", 1.0f)});
    std::map<std::string, int> counts;
    constexpr int kDraws = 20000;
    // Works only because recoveryStep is 1: with a longer recovery a fresh pick would weigh less
    // at the next step and shift the shares.
    for (const std::string& pick : Picks(100, kDraws)) {
        ++counts[pick];
    }
    // Expected shares 0.6, 0.3, 0.1; a tolerance of 2 percentage points is about 6 sigma.
    EXPECT_NEAR(counts["coin"] / double(kDraws), 0.6, 0.02);
    EXPECT_NEAR(counts["gem"] / double(kDraws), 0.3, 0.02);
    EXPECT_NEAR(counts["enemy_melee"] / double(kDraws), 0.1, 0.02);
    EXPECT_EQ(counts[""], 0);
}

TEST_F(TileSelectorTest, AZeroWeightIsNeverPickedAndKeepsThePreviousPick) {
    Use({Entity("coin", 1.0f), Entity("gem", 0.0f)});
    ASSERT_EQ(selector.SelectWeightedRandom(20, 20), "coin");
    // Now no entity has any weight. The draw yields an empty name but leaves the last pick in
    // place, unlike a special tile, which clears it.
    entities[0].weight = 0.0f;
    for (const std::string& pick : Picks(21, 50)) {
        EXPECT_EQ(pick, "");
    }
    ASSERT_NE(selector.lastSelectedEntity(), nullptr);
    EXPECT_EQ(selector.lastSelectedEntity()->entityTemplate, "coin");
}

TEST_F(TileSelectorTest, TheMaximumOccurrenceCapsPicksPerBiome) {
    SpawnableEntity gem = Entity("gem", 1.0f);
    gem.maxOccurrence = 2;
    Use({gem});
    const auto picks = Picks(30, 20);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), "gem"), 2);
    selector.InitializeEntities(entities);  // a new biome
    // Initializing the table again starts the occurrence count afresh, so the used-up gem is
    // available.
    EXPECT_EQ(selector.SelectWeightedRandom(60, 0), "gem");
}

TEST_F(TileSelectorTest, AllowedNextOverridesTheCapAndTheStepWindow) {
    SpawnableEntity trap = Entity("trap_falling", 1.0f);
    trap.allowedNextEntities = {"gem"};
    SpawnableEntity gem = Entity("gem", 1.0f);
    gem.maxOccurrence = 1;
    gem.minSpawnStep = 500;
    Use({trap, gem});
    // Steps stay between 40 and 51, far below gem's minimum of 500, so on even steps trap_falling
    // is the sole candidate. On the odd step after it, its allowed list forces gem, six times in
    // all despite the cap of 1.
    for (int i = 0; i < 6; ++i) {
        const std::int32_t step = 40 + 2 * i;
        ASSERT_EQ(selector.SelectWeightedRandom(step, step), "trap_falling");
        EXPECT_EQ(selector.SelectWeightedRandom(step + 1, step + 1), "gem") << i;
    }
}

TEST_F(TileSelectorTest, DisallowedNextRemovesCandidatesEvenFromAnAllowedList) {
    SpawnableEntity enemy = Entity("enemy_melee", 1.0f);
    enemy.allowedNextEntities = {"coin", "enemy_melee"};
    enemy.disallowedNextEntities = {"enemy_melee"};
    Use({enemy, Entity("coin", 1.0f)});
    int enemies = 0;
    std::string previous;
    for (const std::string& pick : Picks(10, 400)) {
        if (previous == "enemy_melee") {
            EXPECT_EQ(pick, "coin");
        }
        enemies += pick == "enemy_melee";
        previous = pick;
    }
    // An enemy forces a coin and a coin leaves an even chance, so about a third of the 400 picks,
    // some 133, are enemies; 50 is a loose lower bound.
    EXPECT_GT(enemies, 50) << "the enemy still appears after coins";
}

TEST_F(TileSelectorTest, TheStepWindowLimitsWhereAnEntityAppears) {
    SpawnableEntity enemy = Entity("enemy_melee", 1.0f);
    enemy.minSpawnStep = 20;
    enemy.maxSpawnStep = 30;
    Use({enemy});
    for (std::int32_t relative = 0; relative < 60; ++relative) {
        // Absolute steps start at 1000, so a window checked against them instead of the relative
        // step would never open. Both bounds are inclusive: 11 of the 60 steps, 20 to 30, give the
        // enemy.
        const std::string pick = selector.SelectWeightedRandom(1000 + relative, relative);
        EXPECT_EQ(pick == "enemy_melee", relative >= 20 && relative <= 30) << relative;
    }
    SpawnableEntity open = Entity("coin", 1.0f);
    open.minSpawnStep = 5;
    EXPECT_TRUE(open.CanSpawnAtStep(100000)) << "a maximum of 0 is no upper limit";
}

TEST_F(TileSelectorTest, APickedEntityRecoversItsWeightBeforeReturning) {
    SpawnableEntity coin = Entity("coin", 1.0f);
    coin.recoveryStep = 10;
    Use({coin});
    ASSERT_EQ(selector.SelectWeightedRandom(100, 100), "coin");
    // Below the 10 percent cutoff for the next 3 tiles: (3/10)^2 = 0.09.
    EXPECT_EQ(Picks(101, 3), (std::vector<std::string>{"", "", ""}));
    // The three empty draws left the pick at step 100 in force: five of ten recovery steps have
    // passed, and (5/10)^2 = 0.25.
    entities[0].RecoverWeight(105, 2.0f);
    EXPECT_FLOAT_EQ(entities[0].currentWeight(), 0.25f);
}

TEST(SpawnableEntityTest, WeightIsBoostedTowardTheMinimumOccurrence) {
    SpawnableEntity coin;
    coin.weight = 2.0f;
    coin.minOccurrence = 4;
    coin.Initialize();
    // Below the minimum of 4 the weight is multiplied by 4 / (4 - occurrences): one occurrence
    // gives 2 * 4/3, three give 2 * 4/1 = 8. From the minimum on, the plain weight of 2 returns.
    const std::pair<int, float> cases[] = {
        {0, 2.0f}, {1, 2.0f * 4 / 3}, {3, 8.0f}, {4, 2.0f}, {6, 2.0f}};
    for (const auto& [occurrences, weight] : cases) {
        coin.currentOccurrence = occurrences;
        coin.RecoverWeight(100, 2.0f);
        EXPECT_FLOAT_EQ(coin.currentWeight(), weight) << occurrences;
    }
}

TEST_F(TileSelectorTest, ContradictoryOccurrencesRaiseTheFixedError) {
    SpawnableEntity broken = Entity("coin", 1.0f);
    broken.minOccurrence = 3;
    broken.maxOccurrence = 2;
    // Loading the table accepts the contradiction; the error comes from the first draw, which is
    // why only that call stands in the try block.
    Use({broken});
    try {
        selector.SelectWeightedRandom(10, 10);
        FAIL() << "expected a configuration error";
    } catch (const ConfigurationError& error) {
        EXPECT_STREQ(error.what(),
                     "Maximum occurrence cannot be less than minimum occurrence unless it's zero.");
    }
}

TEST_F(TileSelectorTest, WithoutEntitiesEveryTileIsPlain) {
    EXPECT_EQ(selector.DetermineTileTemplate(10, 10, false, false, false, 0), "");
    Use({});
    EXPECT_EQ(selector.SelectWeightedRandom(11, 11), "");
}

TEST_F(TileSelectorTest, ProbabilityMapOfAllZeroWeightsIsFourPairs) {
    for (int round = 0; round < 50; ++round) {
        selector.GenerateProbabilityMap({0, 0, 0});
        const auto& map = selector.probabilityMap();
        ASSERT_EQ(map.size(), 8u);
        for (std::size_t group = 0; group < 8; group += 2) {
            EXPECT_EQ(map[group] + map[group + 1], 1) << "each pair has one empty slot";
        }
    }
}

TEST_F(TileSelectorTest, ProbabilityMapGroupsHaveOneEmptySlotAtAnEnd) {
    // Nine slots are not a multiple of 4, so the last group is cut off; only the complete groups
    // starting at 0 and 4 are checked.
    TileSelector wide(9, Config());
    for (int round = 0; round < 200; ++round) {
        wide.GenerateProbabilityMap({0, 0, 100});  // groups of 4: 4 + 4 + a cut-off 1
        const auto& map = wide.probabilityMap();
        for (std::size_t start : {0u, 4u}) {
            const int filled = map[start] + map[start + 1] + map[start + 2] + map[start + 3];
            EXPECT_EQ(filled, 3);
            // With exactly one empty slot per group, this excludes the two middle positions.
            EXPECT_TRUE(map[start] == 0 || map[start + 3] == 0);
        }
    }
    EXPECT_FALSE(wide.ShouldSkipTile(9)) << "beyond the map no slot is skipped";
    EXPECT_FALSE(TileSelector(8, Config()).ShouldSkipTile(0)) << "without a map nothing is skipped";
}

TEST_F(TileSelectorTest, SkippedSlotsStayPlain) {
    Use({Entity("coin", 1.0f)});
    selector.GenerateProbabilityMap({100, 0, 0});
    for (std::int32_t slot = 0; slot < 8; ++slot) {
        const std::string pick =
            selector.DetermineTileTemplate(200 + slot, 200 + slot, false, false, false, slot);
        // Coin is the sole entity and can be drawn at each of these steps, so an empty name comes
        // only from a 0 in the map.
        EXPECT_EQ(pick.empty(), selector.probabilityMap()[slot] == 0) << slot;
    }
}

TEST(TierConfigurationTest, RandomValueFromRangeIncludesBothEnds) {
    testing::ScopedWorldState state(5);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[TierConfiguration::GetRandomValueFromRange({3, 5})];
    }
    EXPECT_EQ(seen.size(), 3u);
    // Each value should turn up about 1000 times with a sigma near 26, so 800 leaves a wide
    // margin.
    EXPECT_GT(seen[3], 800);
    EXPECT_GT(seen[5], 800);
    EXPECT_EQ(TierConfiguration::GetRandomValueFromRange({2, 2}), 2);
}

}  // namespace
}  // namespace world
