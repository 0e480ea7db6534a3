/*
 * Drives the reward panel from the moment a visit is recorded to a pick, a continue or a reroll,
 * and checks its widgets, the game data in memory and the saved record on disk. SetUp clears the
 * shards and gems, builds the panel around a bare safe zone, and records one visit to the jungle.
 * The panel reacts to onPanelShow carrying its own group, so tests change the pool, gems or
 * advertisement first and call Show afterwards. Callbacks write into fixture members, which is how
 * a test sees the input lock, healing and advertisement requests.
 */
#include "progression/reward_panel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "player/input_manager.h"
#include "player/run_test_env.h"
#include "progression/blessing_manager.h"
#include "progression/blessing_reroller.h"
#include "scenes/reward_panel_assembly.h"
#include "world/ld.h"
#include "world/safezone_control.h"

namespace scenes {
namespace {

using progression::Blessing;
using progression::BlessingCategory;

// All blessings carry the same flat modifier, so tests tell them apart by id and category. The cap
// stays 0 unless a test needs a limit, as the one for the empty offer does with 1.
std::shared_ptr<Blessing> Make(std::string id, BlessingCategory category, std::int32_t cap = 0) {
    auto blessing = std::make_shared<Blessing>();
    blessing->id = id;
    blessing->description = "Take " + id;
    blessing->category = category;
    blessing->maxCap = cap;
    blessing->modifier =
        std::make_shared<stats::StatModifier>(1.0f, "attackDamage", stats::ModifierType::Flat);
    return blessing;
}

// The id doubles as the asset name and feeds the sprite name, so "jungle" gives "shard_jungle".
// The display name is separate, which lets the header checks tell it from the id used in the save
// record.
std::shared_ptr<world::Biome> MakeBiome(std::string id, std::string name) {
    auto biome = std::make_shared<world::Biome>();
    biome->SetId(id);
    biome->assetName = id;
    biome->displayName = std::move(name);
    biome->fragmentSprite = "shard_" + id;
    return biome;
}

// The reward panel of a run, with a fake advertisement control and a stand-in safe zone.
class RewardPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These totals are reached through a static call, so they are cleared to make each test
        // count from zero whatever ran before it.
        core::GameManager::Data().shardProgressions.clear();
        core::GameManager::Data().totalGems = 0;
        {
            // The inner braces close this scope before the first frame runs. By then the handle,
            // the callbacks and the fake advertisement control are all in place.
            platform::BuildScope scope;
            zone = &platform::GameObject::Create("Safezone").AddComponent<world::SafezoneControl>();
            built = BuildRewardPanel({.safezone = platform::Handle<world::SafezoneControl>(zone),
                                      .setInputLock = [this](bool locked) { locked_ = locked; },
                                      .healPlayer = [this](int amount) { healed_ += amount; }});
            // A fake advertisement control instead of the local service's.
            built.reroller->rewardedAd.Reset();
            // adReady is read at each call, so a test can withdraw the advertisement before Show
            // and bring it back later. showAd only counts: the test itself has to report the end
            // of the advertisement through OnAdCompleted.
            built.reroller->adButton = {.isAdReady = [this] { return adReady; },
                                        .loadAd = [this] { ++loads; },
                                        .showAd = [this] { ++shows; }};
        }
        // The manager and the fixture share this pool, so a test can replace its blessings after
        // SetUp and the next Show draws from the new list.
        built.blessings->blessingPool = pool;
        env.Frames(1);
        Visit(MakeBiome("jungle", "Whispering Jungle"), world::TierLevel::Tier1);
    }
    // The biome and tier are static and would otherwise carry over into the next test.
    void TearDown() override { world::LD::ResetAll(); }

    // What the safe zone records when its scenery moves into place.
    void Visit(std::shared_ptr<world::Biome> biome, world::TierLevel tier) {
        // Both values must be set before RecordVisit, which captures them. Changing them
        // afterwards does not alter the recorded visit.
        world::LD::biome = biome;
        world::LD::currentTier = tier;
        zone->RecordVisit();
    }
    void Show() {
        // As the run interface shows a panel: announced, then visible and interactable.
        platform::CanvasGroup& group = *built.panel;
        group.SetAlpha(1.0f);
        group.SetInteractable(true);
        group.SetBlocksRaycasts(true);
        // The group's address tells the panel that it is the one meant. A trigger with another
        // group leaves its offer and the shards alone.
        core::Events::onPanelShow.Trigger(&group);
        env.Frames(1);
    }
    progression::RewardPanel& panel() { return *built.rewardPanel; }
    progression::BlessingReroller& reroller() { return *built.reroller; }
    platform::Button& ButtonAt(int i) {
        return *panel().rewardButtons[static_cast<std::size_t>(i)];
    }
    // Reads the file and not the data in memory, so a grant that was never saved does not count.
    // It returns -1 when the file cannot be read and 0 when the record has no entry for the biome.
    int SavedShards(const std::string& biome) {
        const platform::ReadResult saved =
            platform::ReadTextFile(platform::DataFolder::FilePath("game.dat"));
        if (!saved.ok()) {
            return -1;
        }
        const nlohmann::json record = nlohmann::json::parse(saved.text);
        for (const auto& entry : record["shardProgressions"]) {
            if (entry["biomeId"] == biome) {
                return entry["collectedShards"];
            }
        }
        return 0;
    }
    // Uses the same -1 for an unreadable file, which cannot be mistaken for a real total of 0.
    int SavedGems() {
        const platform::ReadResult saved =
            platform::ReadTextFile(platform::DataFolder::FilePath("game.dat"));
        return saved.ok() ? nlohmann::json::parse(saved.text)["totalGems"].get<int>() : -1;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    player::testing::RunEnv env;
    // Four blessings for three buttons: an offer fills every button and still leaves one blessing
    // out.
    std::shared_ptr<progression::BlessingPoolDefinition> pool =
        std::make_shared<progression::BlessingPoolDefinition>(progression::BlessingPoolDefinition{
            .blessings = {
                Make("a", BlessingCategory::Offense), Make("b", BlessingCategory::Defense),
                Make("c", BlessingCategory::Utility), Make("d", BlessingCategory::Utility)}});
    world::SafezoneControl* zone = nullptr;
    RewardPanelObjects built;
    bool adReady = true;
    int loads = 0;
    int shows = 0;
    // Starts as true so that a false seen later proves the panel called setInputLock.
    bool locked_ = true;
    int healed_ = 0;
};

TEST_F(RewardPanelTest, TheShardIsSavedBeforeThePickAndTheHeaderCountsIt) {
    Show();
    EXPECT_EQ(SavedShards("jungle"), 1) << "on disk before any pick";
    EXPECT_EQ(panel().shardCount->text(), "1 times");
    EXPECT_EQ(panel().biomeName->text(), "Whispering Jungle");
    EXPECT_EQ(panel().tierLevel->text(), "Tier I");
    // SetUp recorded a single visit, yet each Show grants a shard for it. The first Show makes 1,
    // and the passes for 2 and 3 bring the total to 3. The pick finishes one showing before the
    // next begins.
    for (int visit = 2; visit <= 3; ++visit) {
        ButtonAt(0).Press();
        Show();
    }
    EXPECT_EQ(SavedShards("jungle"), 3);
    EXPECT_EQ(panel().shardCount->text(), "3 times");
}

TEST_F(RewardPanelTest, TheHeaderNamesTheEndingBiomeAcrossTheTierWrap) {
    // Replaces the jungle visit from SetUp before any panel was shown, which is why the jungle
    // ends with 0 shards.
    Visit(MakeBiome("magma", "Molten Depths"), world::TierLevel::Tier1);
    // The layout has already moved on to the next pass of the queue.
    world::LD::biome = MakeBiome("jungle", "Whispering Jungle");
    world::LD::currentTier = world::TierLevel::Tier2;
    Show();
    EXPECT_EQ(panel().biomeName->text(), "Molten Depths");
    EXPECT_EQ(panel().tierLevel->text(), "Tier I");
    EXPECT_EQ(SavedShards("magma"), 1);
    EXPECT_EQ(SavedShards("jungle"), 0);
}

TEST_F(RewardPanelTest, APickAppliesOnceHealsAndGivesTheControlsBack) {
    int granted = 0;
    auto token = core::Events::onRewardGranted.Subscribe([&] { ++granted; });
    Show();
    ASSERT_EQ(panel().offer().size(), 3u);
    // The id is copied before the press because the pick is looked up by it afterwards.
    const std::string first = panel().offer()[0]->id;
    ButtonAt(0).Press();
    // The first press settles the visit. Neither a repeat on the same button nor a press on
    // another may add a pick, a grant or more healing.
    ButtonAt(0).Press();
    ButtonAt(1).Press();
    EXPECT_EQ(built.blessings->picks().size(), 1u);
    EXPECT_EQ(built.blessings->picks().at(first), 1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(healed_, 1);
    EXPECT_FALSE(locked_);
    EXPECT_FALSE(ButtonAt(1).interactable());
}

TEST_F(RewardPanelTest, AShorterOfferHidesTheButtonsItCannotFill) {
    pool->blessings = {Make("a", BlessingCategory::Offense), Make("b", BlessingCategory::Offense)};
    Show();
    ASSERT_EQ(panel().offer().size(), 2u);
    platform::Button& spare = ButtonAt(2);
    EXPECT_FALSE(spare.gameObject().activeInHierarchy());
    // A hidden button must also have lost its listener, or it could still pick from a slot that
    // holds nothing.
    EXPECT_EQ(spare.onClick.ListenerCount(), 0);
    EXPECT_FALSE(panel().continueButton->gameObject().activeSelf());
}

TEST_F(RewardPanelTest, AnEmptyOfferEndsWithContinue) {
    pool->blessings = {Make("once", BlessingCategory::Defense, 1)};
    // Apply goes straight to the blessing and uses up its cap of 1. It bypasses the manager, so
    // picks() is still empty at the end.
    pool->blessings[0]->Apply();  // capped out already this run
    Show();
    EXPECT_TRUE(panel().offer().empty());
    platform::Button& next = *panel().continueButton;
    ASSERT_TRUE(next.gameObject().activeInHierarchy());
    next.Press();
    EXPECT_TRUE(panel().picked());
    EXPECT_FALSE(locked_);
    EXPECT_TRUE(built.blessings->picks().empty());
}

TEST_F(RewardPanelTest, TheFirstRerollIsByAdvertisementThenGemsSavedAtOnce) {
    core::GameManager::Data().totalGems = 5;
    Show();
    EXPECT_TRUE(reroller().IsFirstReroll());
    EXPECT_FLOAT_EQ(reroller().adButtonGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(reroller().currencyButtonGroup->alpha(), 0.0f);
    // Before the first reroll this only starts the advertisement. The count moves from 0 to 1 in
    // OnAdCompleted.
    reroller().TryReroll();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(reroller().rerollsUsed(), 0) << "accepted only once the ad is watched";
    reroller().OnAdCompleted();
    EXPECT_EQ(reroller().rerollsUsed(), 1);
    EXPECT_EQ(core::GameManager::Data().totalGems, 5) << "the ad reroll is free";
    EXPECT_FLOAT_EQ(reroller().adButtonGroup->alpha(), 0.0f);

    // Each paid reroll costs one gem, so the file reads 4, 3, 2, 1 and then 0. With the free one
    // that makes six rerolls.
    for (int paid = 1; paid <= 5; ++paid) {
        ASSERT_TRUE(reroller().currencyButtonGroup->interactable()) << paid;
        reroller().currencyButton->Press();
        EXPECT_EQ(SavedGems(), 5 - paid) << "paid gems are saved at once";
    }
    EXPECT_EQ(reroller().rerollsUsed(), 6);
    EXPECT_FALSE(reroller().currencyButtonGroup->interactable());
    // The group has three looks: 1 when usable, 0 when the other way to pay is on offer, and 0.4
    // when shown but refused.
    EXPECT_FLOAT_EQ(reroller().currencyButtonGroup->alpha(), 0.4f);
    platform::LogCapture logs;
    reroller().TryReroll();
    EXPECT_TRUE(logs.Contains("[Reroll] Not enough currency to reroll."));
    EXPECT_EQ(reroller().rerollsUsed(), 6);

    Show();  // the next visit starts with the advertisement again
    EXPECT_TRUE(reroller().IsFirstReroll());
}

TEST_F(RewardPanelTest, RerollLimitsAndAMissingAdAreRefused) {
    adReady = false;
    Show();
    EXPECT_EQ(loads, 1) << "a visit asks for an advertisement when none is ready";
    EXPECT_FALSE(reroller().adButtonGroup->interactable());
    EXPECT_FLOAT_EQ(reroller().adButtonGroup->alpha(), 0.4f);
    platform::LogCapture logs;
    reroller().TryReroll();
    EXPECT_TRUE(logs.Contains("[Reroll] Ad not ready."));
    // No advertisement was shown by this reroller, so a completion arriving now must not count.
    reroller().OnAdCompleted();  // another control's advertisement is no reroll
    EXPECT_EQ(reroller().rerollsUsed(), 0);

    adReady = true;
    reroller().OnAdReady();
    EXPECT_TRUE(reroller().adButtonGroup->interactable());
    // With a limit of 1 the advertisement uses up the only reroll. The nine gems then stay
    // untouched, because the limit is what refuses the next try.
    reroller().maxRerolls = 1;
    core::GameManager::Data().totalGems = 9;
    reroller().TryReroll();
    reroller().OnAdCompleted();
    EXPECT_FALSE(reroller().currencyButtonGroup->interactable());
    reroller().TryReroll();
    EXPECT_TRUE(logs.Contains("[Reroll] Max rerolls reached."));
    EXPECT_EQ(core::GameManager::Data().totalGems, 9);
}

TEST_F(RewardPanelTest, AnotherPanelShownLeavesThisOneAlone) {
    platform::GameObject& other = platform::GameObject::Create("Other");
    auto& group = other.AddComponent<platform::CanvasGroup>();
    core::Events::onPanelShow.Trigger(&group);
    EXPECT_TRUE(panel().offer().empty());
    // A result of 0 and not -1 also shows that the save file was readable.
    EXPECT_EQ(SavedShards("jungle"), 0) << "no shard was granted";
}

}  // namespace
}  // namespace scenes
