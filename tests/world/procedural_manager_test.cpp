/*
 * Checks that reaching certain steps makes the procedural manager move the safe zone and set up
 * the next biome, raising the tier when the biome queue wraps. Most tests build a world, run a
 * frame so that the manager has its triggers, then walk the player forward. A recording landscape
 * stands in for the scenery and notes each request with the layout and step of that moment, so the
 * order of the work can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events.h"
#include "world/landscape.h"
#include "world_run_fixture.h"

namespace world {
namespace {

using testing::MakeBiome;

// Records what the procedural manager asks of the scenery, with the layout at that moment.
class RecordingLandscape final : public platform::Component, public Landscape {
public:
    std::vector<std::string> calls;
    void UpdateLandscape() override {
        // The biome is read from LD during the call, so "update dune at 35" also proves that the
        // new bounds were in place before the scenery was told.
        calls.push_back("update " + LD::biome->Id() + " at " + std::to_string(Step()));
    }
    void MoveSafezone() override {
        calls.push_back("safezone to " + std::to_string(LD::safezoneSpawnPoint()) + " at " +
                        std::to_string(Step()));
    }

private:
    static int Step() { return core::GameManager::Session().step(); }
};

class ProceduralManagerTest : public testing::WorldRunFixture {
protected:
    RecordingLandscape* landscape = nullptr;
    int biomeEvents = 0;

    void SetUp() override {
        WorldRunFixture::SetUp();
        // The event is shared beyond this fixture and the handler captures it, so TearDown has to
        // remove the handler before the fixture is gone.
        core::Events::onBiome.Add(this, this, [this] { ++biomeEvents; });
    }
    void TearDown() override {
        core::Events::onBiome.Remove(this, this);
        WorldRunFixture::TearDown();
    }
    void BuildWith(std::vector<std::shared_ptr<Biome>> biomes) {
        Build({.biomes = std::move(biomes), .decorateWorld = [this](platform::GameObject& world) {
                   // This runs as part of Build, so landscape is null until BuildWith has been
                   // called. The world object owns the component.
                   landscape = &world.AddComponent<RecordingLandscape>();
               }});
    }
};

TEST_F(ProceduralManagerTest, TriggersMoveTheSafeZoneAndSetUpTheNextBiome) {
    BuildWith({MakeBiome("jungle", 30), MakeBiome("dune", 40)});
    EXPECT_EQ(LD::biome->Id(), "jungle") << "the first biome is laid out when created";
    Frame();
    EXPECT_EQ(biomeEvents, 1);
    ASSERT_EQ(procedural->triggerMap().size(), 2u);
    // The end is 30, so the safe zone moves at 30 - 14 = 16. The safe zone ends at 39, so the next
    // biome is set up at 39 - 4 = 35.
    EXPECT_TRUE(procedural->triggerMap().contains(16));
    EXPECT_TRUE(procedural->triggerMap().contains(35));

    WalkTo(40);
    EXPECT_EQ(landscape->calls,
              (std::vector<std::string>{"update jungle at 0", "safezone to 35 at 16",
                                        "update dune at 35"}));
    EXPECT_EQ(biomeEvents, 2);
    EXPECT_EQ(LD::biomeStart, 40);
    // The second biome starts at 40 and ends at 80, which puts its triggers at 66 and 85.
    EXPECT_TRUE(procedural->triggerMap().contains(40 + 40 - 14));
    EXPECT_TRUE(procedural->triggerMap().contains(40 + 40 + 9 - 4));
    EXPECT_EQ(procedural->triggerMap().size(), 2u) << "fired triggers are removed";
}

TEST_F(ProceduralManagerTest, TheQueueRaisesTheTierWhenItWraps) {
    // Starting at the biome before the wrap means that a single biome change is enough to see the
    // tier rise.
    core::GameManager::Data().currentBiome = "magma";
    BuildWith(testing::FourBiomes());
    Frame();
    EXPECT_EQ(LD::biome->Id(), "magma");
    EXPECT_EQ(LD::currentTier, TierLevel::Tier1);
    // The argument is evaluated before the walk begins, so it is still the trigger of the magma
    // biome.
    WalkTo(LD::triggerBiomeUpdate());
    EXPECT_EQ(LD::biome->Id(), "jungle");
    EXPECT_EQ(LD::currentTier, TierLevel::Tier2);
    EXPECT_EQ(LD::biomeIndex, 1);
}

TEST_F(ProceduralManagerTest, StepsWithoutATriggerChangeNothing) {
    BuildWith({MakeBiome("jungle", 30)});
    Frame();
    // These steps sit right beside the triggers at 16 and 35. Passing one, as 17 and 36 do, does
    // not fire it late; the single recorded call comes from the first set-up.
    for (int step : {1, 15, 17, 34, 36}) {
        procedural->OnStepUpdate(step);
    }
    EXPECT_EQ(procedural->triggerMap().size(), 2u);
    EXPECT_EQ(landscape->calls.size(), 1u);
}

TEST_F(ProceduralManagerTest, ARemovedSceneryControllerIsNoLongerCalled) {
    BuildWith({MakeBiome("jungle", 30), MakeBiome("dune", 40)});
    Frame();
    platform::Destroy(*landscape);
    Frame();  // the sweep frees the controller
    // After the sweep the pointer would dangle, so it is cleared.
    landscape = nullptr;
    WalkTo(40);
    EXPECT_EQ(LD::biome->Id(), "dune") << "the biome triggers still run without scenery";
    EXPECT_EQ(LD::biomeStart, 40);
}

}  // namespace
}  // namespace world
