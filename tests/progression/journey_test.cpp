/*
 * Builds a small journey page in code from three biomes, then checks what it displays and what
 * advancing does to the stored progress. A test first edits the global saved data or the fixture's
 * biomes and then calls Build, which wires the page and runs two frames. After that it presses the
 * button or calls the page directly, and compares rows, land pieces and save. Shards set after
 * Build reach the button once the page is shown again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/runtime_test_env.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progression/journey_ui.h"

namespace progression {
namespace {

using Objectives = std::vector<world::ShardObjective>;

// An objective pairs a biome id with a shard count, and the id may name another biome: {"dune", 1}
// on the jungle asks for a dune shard. Omitting tier1 leaves that tier without objectives.
std::shared_ptr<world::Biome> MakeBiome(const std::string& id, Objectives tier0,
                                        Objectives tier1 = {}) {
    auto biome = std::make_shared<world::Biome>();
    biome->SetId(id);
    biome->displayName = "The " + id;
    biome->tiers[0].shardObjectives = std::move(tier0);
    biome->tiers[1].shardObjectives = std::move(tier1);
    return biome;
}

void BuildRow(platform::GameObject& root) {
    platform::RectTransform& rect = platform::EnsureRectTransform(root);
    platform::CreateUiObject("ShardIcon", &rect).gameObject().AddComponent<platform::Image>();
    platform::CreateUiObject("ShardProgressionText", &rect)
        .gameObject()
        .AddComponent<platform::Text>();
}

// The selection marks sit under LandPiece, while CorruptionT2 hangs directly on the piece. Tests
// reach them by path through Shown, so names and nesting here must match those paths.
platform::GameObject& MakePiece(platform::RectTransform& parent, int index) {
    platform::RectTransform& piece =
        platform::CreateUiObject("Piece" + std::to_string(index), &parent);
    platform::RectTransform& land = platform::CreateUiObject("LandPiece", &piece);
    platform::CreateUiObject("SelectedBorder", &land);
    platform::CreateUiObject("SelectedIcon", &land);
    platform::CreateUiObject("CorruptionT2", &piece);
    return piece.gameObject();
}

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The saved data is global, so it is reset here and again in TearDown to keep one test's
        // shards and position out of the next. The fresh record already holds the jungle, dune and
        // cave entries that SetShards edits.
        core::GameManager::Data() = core::StoreData{};
        platform::Templates::Register("ShardObjectiveRow", BuildRow);
        biomes_ = {MakeBiome("jungle", {{"jungle", 3}, {"dune", 1}}, {{"jungle", 1}}),
                   MakeBiome("dune", {{"dune", 1}}, {{"dune", 1}}),
                   MakeBiome("cave", {{"cave", 1}}, {{"cave", 1}})};
    }
    void TearDown() override { core::GameManager::Data() = core::StoreData{}; }

    // Changes to biomes_ must be made before this call. The page lives in the scene, not in the
    // fixture, so a test that builds several destroys each one before building the next.
    JourneyUI& Build() {
        platform::RectTransform& root = platform::CreateUiObject("JourneyPage", nullptr);
        root.gameObject().AddComponent<platform::Canvas>();
        root.gameObject().AddComponent<ui::Page>();
        auto& journey = root.gameObject().AddComponent<JourneyUI>();
        for (const auto& biome : biomes_) {
            journey.biomes.push_back(biome);
        }
        platform::RectTransform& quest = platform::CreateUiObject("Quest", &root);
        journey.questContainer = quest.gameObject().handle();
        journey.shardObjectiveContainer =
            platform::Handle<platform::RectTransform>(&platform::CreateUiObject("Rows", &quest));
        platform::RectTransform& button = platform::CreateUiObject("Advance", &quest);
        button.gameObject().AddComponent<platform::Image>();
        journey.advanceButton = platform::Handle<platform::Button>(
            &button.gameObject().AddComponent<platform::Button>());
        journey.tierNameText = platform::Handle<platform::Text>(
            &platform::CreateUiObject("Tier", &root).gameObject().AddComponent<platform::Text>());
        // Piece i stands for biome i, so the pieces are added in the order of biomes_.
        for (int i = 0; i < static_cast<int>(biomes_.size()); ++i) {
            journey.biomeLandPieces.push_back(MakePiece(root, i).handle());
        }
        env_.Frames(2);
        return journey;
    }

    // Edits existing entries. An id without an entry is skipped silently and nothing is added, so
    // a new kind of shard cannot be created this way.
    static void SetShards(const std::string& biomeId, int count) {
        for (auto& entry : core::GameManager::Data().shardProgressions) {
            if (entry.biomeId == biomeId) {
                entry.collectedShards = count;
            }
        }
    }

    std::vector<std::string> RowTexts(JourneyUI& journey) {
        std::vector<std::string> texts;
        for (platform::Transform* row : journey.shardObjectiveContainer->transform().children()) {
            // Switched-off rows are left out: going from the jungle's two objectives to the dune's
            // one must yield a single text.
            if (row->gameObject().activeSelf()) {
                texts.push_back(
                    row->Find("ShardProgressionText")->GetComponent<platform::Text>()->text());
            }
        }
        return texts;
    }

    static bool Shown(platform::GameObject& piece, const char* path) {
        return piece.transform().Find(path)->activeSelf();
    }

    core::testing::RuntimeEnv env_;
    std::vector<std::shared_ptr<world::Biome>> biomes_;
    platform::LogCapture log_;
};

// The jungle objective is met with 3 of 3 and the dune one is not with 0 of 1; a single gap is
// enough to turn the button off.
TEST_F(JourneyTest, RowsShowEachObjectiveAndAnUnmetOneGreysTheButton) {
    SetShards("jungle", 3);
    JourneyUI& journey = Build();
    EXPECT_EQ(RowTexts(journey), (std::vector<std::string>{"3/3", "0/1"}));
    EXPECT_FALSE(journey.advanceButton->interactable());
    EXPECT_TRUE(Shown(*journey.biomeLandPieces[0], "LandPiece/SelectedBorder"));
    EXPECT_FALSE(Shown(*journey.biomeLandPieces[1], "LandPiece/SelectedIcon"));
}

TEST_F(JourneyTest, AdvancingSpendsOnlyWhatIsRequiredAndSaves) {
    SetShards("jungle", 5);
    SetShards("dune", 1);
    JourneyUI& journey = Build();
    ASSERT_TRUE(journey.advanceButton->interactable());
    journey.advanceButton->Press();
    EXPECT_EQ(CollectedShards("jungle"), 2);
    EXPECT_EQ(CollectedShards("dune"), 0);
    EXPECT_EQ(core::GameManager::Data().currentBiome, "dune");
    EXPECT_EQ(core::GameManager::Data().currentTier, 0);
    EXPECT_EQ(journey.currentBiome()->Id(), "dune");
    // The page has already moved on to the dune, whose one required shard was just spent in the
    // jungle.
    EXPECT_EQ(RowTexts(journey), (std::vector<std::string>{"0/1"}));
    EXPECT_FALSE(journey.advanceButton->interactable());
}

TEST_F(JourneyTest, FromTheLastBiomeTheNextTierStartsAtTheFirstWithItsOverlay) {
    core::GameManager::Data().currentBiome = "cave";
    SetShards("cave", 1);
    JourneyUI& journey = Build();
    EXPECT_FALSE(Shown(*journey.biomeLandPieces[0], "CorruptionT2"));
    // The cave is the last of the three, so the route wraps to the jungle and the stored tier
    // rises from 0 to 1, displayed as "Tier II".
    journey.AdvanceToNextBiome();
    EXPECT_EQ(core::GameManager::Data().currentBiome, "jungle");
    EXPECT_EQ(core::GameManager::Data().currentTier, 1);
    EXPECT_EQ(journey.tierNameText->text(), "Tier II");
    EXPECT_TRUE(Shown(*journey.biomeLandPieces[0], "CorruptionT2"));
    EXPECT_FALSE(Shown(*journey.biomeLandPieces[1], "CorruptionT2"));
}

// At the end of the campaign there is no next biome, so nothing may be spent or written.
TEST_F(JourneyTest, TheLastBiomeOfTheLastTierEndsTheCampaignAndSpendsNothing) {
    // MakeBiome fills tiers 0 and 1, so a saved tier of 2 lies past the last one and must end the
    // same way.
    for (int tier : {1, 2}) {
        core::GameManager::Data().currentBiome = "cave";
        core::GameManager::Data().currentTier = tier;
        // At tier 1 the cave asks for one shard. Holding four shows that the refusal does not come
        // from a lack of shards.
        SetShards("cave", 4);
        JourneyUI& journey = Build();
        EXPECT_TRUE(journey.campaignOver()) << tier;
        EXPECT_FALSE(journey.questContainer->activeSelf());
        EXPECT_FALSE(journey.advanceButton->interactable());
        journey.AdvanceToNextBiome();
        EXPECT_EQ(CollectedShards("cave"), 4) << tier;
        EXPECT_EQ(core::GameManager::Data().currentBiome, "cave");
        EXPECT_EQ(core::GameManager::Data().currentTier, tier);
        platform::Destroy(journey.gameObject());
        env_.Frames(1);
    }
}

TEST_F(JourneyTest, AnUnknownSavedBiomeShowsTheFirstAndWritesNothing) {
    core::GameManager::Data().currentBiome = "atlantis";
    JourneyUI& journey = Build();
    ASSERT_NE(journey.currentBiome(), nullptr);
    EXPECT_EQ(journey.currentBiome()->Id(), "jungle");
    // The fallback to the first biome is for display; the saved id survives, so opening the page
    // does not overwrite progress.
    EXPECT_EQ(core::GameManager::Data().currentBiome, "atlantis");
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Warning, "atlantis"));
}

// Two objectives on one biome must be met together: 3 shards do not pay for 2 + 2.
TEST_F(JourneyTest, ObjectivesOnOneBiomeAreSummed) {
    biomes_[0] = MakeBiome("jungle", {{"jungle", 2}, {"jungle", 2}});
    SetShards("jungle", 3);
    JourneyUI& journey = Build();
    EXPECT_FALSE(journey.CanAdvanceToNextBiome(*journey.currentBiome()));
    journey.AdvanceToNextBiome();
    EXPECT_EQ(CollectedShards("jungle"), 3);
    // No refresh is needed here, because advancing reads the current shard counts on each call: 4
    // held less 2 + 2 leaves 0.
    SetShards("jungle", 4);
    journey.AdvanceToNextBiome();
    EXPECT_EQ(CollectedShards("jungle"), 0);
    EXPECT_EQ(core::GameManager::Data().currentBiome, "dune");
}

TEST_F(JourneyTest, AnObjectiveWithoutAShardEntryShowsZeroAndBlocks) {
    biomes_[0] = MakeBiome("jungle", {{"moon", 1}});
    JourneyUI& journey = Build();
    EXPECT_EQ(RowTexts(journey), (std::vector<std::string>{"0/1"}));
    EXPECT_FALSE(journey.advanceButton->interactable());
}

TEST_F(JourneyTest, ShowingItsPageRefreshes) {
    JourneyUI& journey = Build();
    ui::Page& page = *journey.page;
    SetShards("jungle", 3);
    SetShards("dune", 1);
    // The objectives are met by now, but the button still reflects the counts from Build. Show
    // updates it at once, without a frame in between.
    EXPECT_FALSE(journey.advanceButton->interactable());
    page.Show(0.0f);
    EXPECT_TRUE(journey.advanceButton->interactable());
}

}  // namespace
}  // namespace progression
