/*
 * Checks how blessing offers are drawn, how a pick changes the stats and counts towards its cap,
 * and how a pool is read from JSON. Offers come from a pool object that the fixture shares with
 * the manager, so tests can refill it at will. A pick goes through OnBlessed, which adds the
 * blessing's modifier to the stat manager, so tests that pick build the stats first. The loader
 * tests work on files or text and need no fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/random.h"
#include "platform/state_report.h"
#include "player/character_sheet.h"
#include "player/stat_manager.h"
#include "progression/blessing_manager.h"
#include "progression/blessing_pool_loader.h"

namespace progression {
namespace {

// A cap of 0 means no limit. The modifier is flat, so by default a pick adds 1 to attackDamage.
// The id doubles as the description.
std::shared_ptr<Blessing> Make(std::string id, BlessingCategory category, std::int32_t cap,
                               std::string stat = "attackDamage", float value = 1.0f) {
    auto blessing = std::make_shared<Blessing>();
    blessing->id = id;
    blessing->description = id;
    blessing->category = category;
    blessing->maxCap = cap;
    blessing->modifier =
        std::make_shared<stats::StatModifier>(value, std::move(stat), stats::ModifierType::Flat);
    return blessing;
}

class BlessingTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeat from run to run, and TearDown resets the stream because
    // it is shared with other tests. The pool is handed over before the build scope closes.
    void SetUp() override {
        platform::Random::SetSeed(5);
        platform::BuildScope scope;
        auto& object = platform::GameObject::Create("Run Managers");
        statManager = &object.AddComponent<player::StatManager>();
        manager = &object.AddComponent<BlessingManager>();
        manager->blessingPool = pool;
    }
    void TearDown() override { platform::Random::Reset(); }

    // Replaces the list inside the pool, not the pool itself, so the manager sees the new
    // blessings without being told.
    void Fill(std::vector<std::shared_ptr<Blessing>> blessings) {
        pool->blessings = std::move(blessings);
    }
    // A category missing from the offer gets no entry, so loops over the result meet only counts
    // of 1 or more.
    std::map<BlessingCategory, int> Categories(
        const std::vector<std::shared_ptr<Blessing>>& offer) {
        std::map<BlessingCategory, int> counts;
        for (const auto& blessing : offer) {
            ++counts[blessing->category];
        }
        return counts;
    }

    // Declared first, so it exists before the objects made in SetUp and is destroyed after the
    // other members.
    platform::ScopedRuntime runtime;
    std::shared_ptr<BlessingPoolDefinition> pool = std::make_shared<BlessingPoolDefinition>();
    player::StatManager* statManager = nullptr;
    BlessingManager* manager = nullptr;
};

// An offer holds at most two blessings of one category, even if that leaves it short: limits 1, 2,
// 3 and 10 give 1, 2, 2 and 2.
TEST_F(BlessingTest, AOneCategoryPoolOffersAtMostTwo) {
    Fill({Make("a", BlessingCategory::Offense, 0), Make("b", BlessingCategory::Offense, 0),
          Make("c", BlessingCategory::Offense, 0), Make("d", BlessingCategory::Offense, 0)});
    for (std::int32_t limit : {1, 2, 3, 10}) {
        EXPECT_EQ(manager->GetRandomBalanced(limit).size(), std::min<std::size_t>(limit, 2));
    }
}

// Three offense, two defense and one utility blessing can always fill three places within the
// limit of two per category, for example o1, o2 and d1. A short offer here would therefore be
// wrong.
TEST_F(BlessingTest, OffersAreDistinctAndBalancedAcrossManyDraws) {
    Fill({Make("o1", BlessingCategory::Offense, 0), Make("o2", BlessingCategory::Offense, 0),
          Make("o3", BlessingCategory::Offense, 0), Make("d1", BlessingCategory::Defense, 0),
          Make("d2", BlessingCategory::Defense, 0), Make("u1", BlessingCategory::Utility, 0)});
    // One draw shows a single combination; the random stream moves on between draws, so fifty of
    // them cover many.
    for (int draw = 0; draw < 50; ++draw) {
        const auto offer = manager->GetRandomBalanced(3);
        ASSERT_EQ(offer.size(), 3u);
        std::set<std::string> ids;
        for (const auto& blessing : offer) {
            ids.insert(blessing->id);
        }
        // The set drops repeats, so three ids mean three different blessings.
        EXPECT_EQ(ids.size(), 3u);
        for (const auto& [category, count] : Categories(offer)) {
            EXPECT_LE(count, 2);
        }
    }
}

// The pool is empty until Fill is called, which covers the first check; the second has a blessing
// to offer but asks for none.
TEST_F(BlessingTest, EmptyPoolAndZeroLimitGiveEmptyOffers) {
    EXPECT_TRUE(manager->GetRandomBalanced(3).empty());
    Fill({Make("a", BlessingCategory::Offense, 0)});
    EXPECT_TRUE(manager->GetRandomBalanced(0).empty());
}

TEST_F(BlessingTest, CappedBlessingLeavesTheOfferAtItsCapUntilTheNextRun) {
    player::CharacterSheet sheet;
    // The stats must exist before a pick, since OnBlessed puts its modifier on one of them.
    statManager->InitializeStats(sheet);
    auto once = Make("once", BlessingCategory::Defense, 1, "maxHealth");
    Fill({once});
    // Proves that the blessing is on offer before the pick, so its absence afterwards can only
    // come from the cap.
    ASSERT_EQ(manager->GetRandomBalanced(3).size(), 1u);
    manager->OnBlessed(*once);
    EXPECT_EQ(once->timesApplied(), 1);
    EXPECT_TRUE(manager->GetRandomBalanced(3).empty());

    platform::LogCapture logs;
    manager->OnBlessed(*once);  // past the cap: nothing more is applied
    EXPECT_TRUE(logs.Contains("has reached its maximum of 1"));
    // The refused pick leaves both records alone: one modifier on the stat and one pick in the
    // manager's count.
    EXPECT_EQ(statManager->GetStat("maxHealth")->modifiers().size(), 1u);
    EXPECT_EQ(manager->picks().at("once"), 1);

    manager->ResetBlessings();  // what a new run's manager does when it starts
    // After the reset the cap no longer holds the blessing back, and the manager's own record of
    // picks is empty too.
    EXPECT_EQ(manager->GetRandomBalanced(3).size(), 1u);
    EXPECT_TRUE(manager->picks().empty());
}

// Two picks of +2 on a base of 1 give 5. The blessing's own counter serves the cap and stays at 0
// without one, while the manager's picks still reach 2.
TEST_F(BlessingTest, UncappedBlessingStacksWithoutCounting) {
    player::CharacterSheet sheet;
    sheet.attackDamage = 1;
    statManager->InitializeStats(sheet);
    auto claws = Make("claws", BlessingCategory::Offense, 0, "attackDamage", 2.0f);
    Fill({claws});
    platform::LogCapture logs;
    manager->OnBlessed(*claws);
    manager->OnBlessed(*claws);
    EXPECT_EQ(claws->timesApplied(), 0);
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_FLOAT_EQ(statManager->GetStat("attackDamage")->GetValue(), 5.0f);
    EXPECT_EQ(manager->picks().at("claws"), 2);
}

TEST_F(BlessingTest, APickIsReportedWithItsCount) {
    player::CharacterSheet sheet;
    statManager->InitializeStats(sheet);
    auto claws = Make("claws", BlessingCategory::Offense, 0);
    Fill({claws});
    manager->OnBlessed(*claws);
    // Build is static and is not given the manager, so the manager's picks have to find their own
    // way into the report, keyed by blessing id.
    const nlohmann::ordered_json state = platform::StateReport::Build();
    EXPECT_EQ(state["blessings"]["claws"], 1);
}

TEST(BlessingPoolLoaderTest, TheShippedPoolSpansTheThreeCategories) {
    std::vector<std::string> errors;
    auto pool =
        BlessingPoolLoader::Load(TILERUN_SOURCE_DIR "/assets/blessings/blessings.json", errors);
    ASSERT_TRUE(pool);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(pool->blessings.size(), 9u);
    EXPECT_LE(pool->blessings.size(), 12u);
    std::set<BlessingCategory> categories;
    for (const auto& blessing : pool->blessings) {
        categories.insert(blessing->category);
    }
    // The set keeps one entry per category, so 3 means that none of the three is left without a
    // blessing.
    EXPECT_EQ(categories.size(), 3u);
}

// One bad entry must not cost the rest of the pool. Of the four entries, the second names an
// unknown stat, the third an unknown category, and the fourth repeats the first one's id; only the
// first is kept.
TEST(BlessingPoolLoaderTest, BadEntriesAreNamedAndLeftOut) {
    std::vector<std::string> errors;
    auto pool = BlessingPoolLoader::Parse(R"({"blessings": [
        {"id": "ok", "description": "Fine", "category": "Utility", "maxCap": 2,
         "modifier": {"affectedStat": "movementSpeed", "type": "Additive", "value": 10}},
        {"id": "bad_stat", "description": "x", "category": "Offense",
         "modifier": {"affectedStat": "luck", "type": "Flat", "value": 1}},
        {"id": "bad_category", "description": "x", "category": "Magic",
         "modifier": {"affectedStat": "critChance", "type": "Flat", "value": 1}},
        {"id": "ok", "description": "again", "category": "Utility",
         "modifier": {"affectedStat": "critChance", "type": "Flat", "value": 1}}
    ]})",
                                          "blessings.json", errors);
    ASSERT_TRUE(pool);
    ASSERT_EQ(pool->blessings.size(), 1u);
    // The cap of 2 is written only in the first "ok" entry, so this shows that the earlier of two
    // equal ids wins.
    EXPECT_EQ(pool->blessings[0]->maxCap, 2);
    ASSERT_EQ(errors.size(), 3u);
    // Messages give the position in the source list, counted from 0, not the position among the
    // entries kept.
    EXPECT_NE(errors[0].find("blessings[1].modifier.affectedStat"), std::string::npos);
    EXPECT_NE(errors[1].find("blessings[2].category"), std::string::npos);
    EXPECT_NE(errors[2].find("used twice"), std::string::npos);
}

}  // namespace
}  // namespace progression
