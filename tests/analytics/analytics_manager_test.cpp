/*
 * Checks what the analytics manager and the start-up components send to the primary and secondary
 * services, which record events in memory. The services are shared by the whole process, so both
 * fixtures reset them before and after each test. The manager's tests start the services first,
 * then load a scene, trigger a report or call a Log method, and compare the recorded events, often
 * as text from Describe. The start-up tests leave the services unstarted, because consent, the
 * dependency check and the launch that follows are what they examine frame by frame.
 */
#include "analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/service_start_up.h"
#include "core/analytics_reports.h"
#include "core/core_test_env.h"
#include "core/game_manager.h"
#include "core/runtime_test_env.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "world/biome.h"
#include "world/ld.h"

namespace analytics {
namespace {

using platform::AnalyticsParameter;

// "name(type=value,...)" for one recorded primary event: its parameters in order with types.
std::string Describe(const platform::RecordedAnalyticsEvent& event) {
    // Each value carries a type tag, so a number sent as a string changes the text: an integer 3
    // named amount becomes "amount:i=3", while the string "3" would give "amount:s=3".
    std::string text = event.name + "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        const auto& parameter = event.parameters[i];
        text += (i ? "," : "") + parameter.name;
        if (const auto* value = std::get_if<std::string>(&parameter.value)) {
            text += ":s=" + *value;
        } else if (const auto* number = std::get_if<std::int64_t>(&parameter.value)) {
            text += ":i=" + std::to_string(*number);
        } else {
            // Anything else gets the tag alone, which keeps the text independent of how a
            // floating-point value is printed.
            text += ":d";
        }
    }
    return text + ")";
}

// Builds a persistent object with the game manager and the analytics manager, with both services
// already running. The biome is a static too, so it is cleared on both sides of a test.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() {
        platform::PrimaryAnalytics::Default().Reset();
        platform::SecondaryAnalytics::Default().Reset();
        platform::PrimaryAnalytics::Default().Start();
        platform::SecondaryAnalytics::Default().Initialize();
        // The scenes only need to exist under these names; their builders create nothing.
        for (const char* name : {"Menu", "Game"}) {
            platform::SceneManager::Register(name, [] {});
        }
        auto& object = platform::GameObject::Create("Bootables");
        // Without this the first Load would destroy the object, and the manager pointer would
        // dangle for the rest of the test.
        platform::DontDestroyOnLoad(object);
        object.AddComponent<core::GameManager>();
        manager = &object.AddComponent<AnalyticsManager>();
        world::LD::biome.reset();
    }
    ~AnalyticsManagerTest() override {
        world::LD::biome.reset();
        platform::PrimaryAnalytics::Default().Reset();
        platform::SecondaryAnalytics::Default().Reset();
    }
    // Loading and the manager's reaction to it need a frame to run, so callers can inspect the
    // events as soon as this returns.
    void Load(const char* scene) {
        platform::SceneManager::LoadScene(scene);
        env.Frames(1);
    }
    std::vector<std::string> Primary() const {
        std::vector<std::string> described;
        for (const auto& event : platform::PrimaryAnalytics::Default().events()) {
            described.push_back(Describe(event));
        }
        return described;
    }
    // Reset also returns the services to their unstarted state, in which events are dropped, so
    // both are started again. Stored counters such as the restarts are not touched.
    void Clear() {
        platform::PrimaryAnalytics::Default().Reset();
        platform::SecondaryAnalytics::Default().Reset();
        platform::PrimaryAnalytics::Default().Start();
        platform::SecondaryAnalytics::Default().Initialize();
    }

    // Declared ahead of the runtime so that the data folder exists before it and is removed after
    // it.
    core::testing::DataFolderEnv data;
    core::testing::RuntimeEnv env;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, GameStartedReachesBothServicesWithTypedParametersInOrder) {
    Load("Game");
    ASSERT_EQ(Primary().size(), 1u);
    // The values of a fresh save: no biome gives an empty tier, and this first run is already
    // counted as session 1. Strings and integers must keep their types and their order.
    EXPECT_EQ(Primary()[0],
              "game_started(biome_tier:s=,weapon:s=woodsword,booster:s=,character:s=Squirrel,"
              "total_restart:i=0,total_sessions:i=1)");
    const auto& secondary = platform::SecondaryAnalytics::Default().events();
    ASSERT_EQ(secondary.size(), 1u);
    EXPECT_EQ(secondary[0].name, "game_started");
    // The secondary service receives the same parameters with the number turned into text; index 5
    // is total_sessions.
    EXPECT_EQ(std::get<std::string>(secondary[0].parameters[5].value), "1");
}

TEST_F(AnalyticsManagerTest, BalanceChangesAreEarnedOrSpentWithTheirMagnitude) {
    using Reports = core::AnalyticsReports;
    // The sign picks the operation and the amount is sent without it: -3 is spent 3 and 5 is
    // earned 5. Zero is not above zero, so it counts as spent.
    Reports::onBalanceUpdated.Trigger({0, "gem", "gameplay"});
    Reports::onBalanceUpdated.Trigger({-3, "coin", "shop"});
    Reports::onBalanceUpdated.Trigger({5, "coin", "gameplay"});
    EXPECT_EQ(Primary(), (std::vector<std::string>{
                             "balance_updated(operation:s=spent,currency_type:s=gem,amount:i=0,"
                             "source:s=gameplay)",
                             "balance_updated(operation:s=spent,currency_type:s=coin,amount:i=3,"
                             "source:s=shop)",
                             "balance_updated(operation:s=earned,currency_type:s=coin,amount:i=5,"
                             "source:s=gameplay)",
                         }));
}

TEST_F(AnalyticsManagerTest, RestartsInARowAreCountedAndClearedByAnyOtherScene) {
    // A sentRestarts of -1 marks a scene for which no event is checked. The event carries the
    // count from before the load raises it: the second Game in a row sends 0 and stores 1, the
    // third sends 1 and stores 2, and Menu sets the count back to 0.
    const struct {
        const char* scene;
        int sentRestarts;
        int storedAfter;
    } steps[] = {{"Menu", -1, 0}, {"Game", 0, 0},  {"Game", 0, 1},
                 {"Game", 1, 2},  {"Menu", -1, 0}, {"Game", 0, 0}};
    for (const auto& step : steps) {
        // Leaves only this step's events, so that events[0] below is the one its own load
        // produced.
        Clear();
        Load(step.scene);
        if (step.sentRestarts >= 0) {
            const auto events = platform::PrimaryAnalytics::Default().events();
            ASSERT_FALSE(events.empty()) << step.scene;
            EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[4].value), step.sentRestarts);
        }
        EXPECT_EQ(AnalyticsManager::TotalRestarts(), step.storedAfter) << step.scene;
    }
}

TEST_F(AnalyticsManagerTest, SessionsCountEveryRunStartAndAreStoredAtOnce) {
    Load("Game");
    Load("Menu");
    Load("Game");
    EXPECT_EQ(AnalyticsManager::TotalSessions(), 2);
    // Reads the file itself, with no save requested by the test, to show that the count reaches
    // the disk when a run starts. The Menu between the runs does not reset it, unlike the
    // restarts.
    EXPECT_NE(data.Read("prefs.json").find("\"TotalSessions\":2"), std::string::npos);
}

TEST_F(AnalyticsManagerTest, TimeSpentRoundsHalfToEvenAndLeavesPausedTimeOut) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. 2.4999 is
    // no tie and simply rounds down.
    EXPECT_EQ(RoundHalfToEven(2.5), 2);
    EXPECT_EQ(RoundHalfToEven(3.5), 4);
    EXPECT_EQ(RoundHalfToEven(2.4999), 2);
    EXPECT_EQ(RoundHalfToEven(-0.5), 0);
    Load("Game");
    env.Frames(90);  // 1.5 s of play
    platform::Time::SetTimeScale(0.0f);
    env.Frames(600);  // paused: game time stands still
    platform::Time::SetTimeScale(1.0f);
    // About 1.5 s rounds to 2. Had the 600 paused frames counted, the total would be near 11.5 s
    // and the result 12.
    EXPECT_EQ(manager->SessionTimeSpent(), 2);
    EXPECT_EQ(manager->LevelTimeSpent(), 2);
}

TEST_F(AnalyticsManagerTest, BiomeTierNamesTheBiomeAndItsTierOrNothing) {
    // The fixture has cleared the biome, so this is the case without one.
    EXPECT_EQ(AnalyticsManager::CurrentBiomeTier(), "");
    auto dune = std::make_shared<world::Biome>();
    dune->SetId("dune");
    world::LD::biome = dune;
    world::LD::currentTier = world::TierLevel::Tier2;
    // The text is the biome's id followed directly by the tier number.
    EXPECT_EQ(AnalyticsManager::CurrentBiomeTier(), "dune2");
}

TEST_F(AnalyticsManagerTest, LevelCompletedUsesTheCompletedBiomeRecordedByTheSafeZone) {
    auto magma = std::make_shared<world::Biome>();
    magma->SetId("magma");
    world::LD::biome = magma;
    world::LD::currentTier = world::TierLevel::Tier1;
    // The recorded biome differs from the live one, magma at tier 1, so each event below shows
    // which of the two it used.
    manager->SetCompletedBiomeTier("cave3", 4);
    manager->LogRerollUsed(1, "ad");
    manager->LogLevelCompleted("Attack +1", true);
    const auto events = platform::PrimaryAnalytics::Default().events();
    ASSERT_EQ(events.size(), 2u);
    // The reroll and the completion both belong to the level just finished: their first two
    // parameters are the recorded name and number, not magma's.
    for (const auto& event : events) {
        EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "cave3") << event.name;
        EXPECT_EQ(std::get<std::int64_t>(event.parameters[1].value), 4) << event.name;
    }
    // Quitting reports where the player is now, so the live biome is used even though a completed
    // one is recorded.
    manager->LogGameQuit("pause_quit");
    EXPECT_EQ(std::get<std::string>(
                  platform::PrimaryAnalytics::Default().events().back().parameters[0].value),
              "magma1");
}

TEST_F(AnalyticsManagerTest, DamageTakenCarriesTheHitsFields) {
    const auto hit = core::DamageInfo::Create(2, false, false, "Goblin", "melee");
    // The health left, 1, comes from the report itself, while the amount, source and type come
    // from the hit.
    core::AnalyticsReports::onDamageTaken.Trigger({1, hit});
    EXPECT_EQ(Primary().back(),
              "damage_taken(current_health:i=1,amount:i=2,source:s=Goblin,type:s=melee)");
}

// Unlike the manager's fixture this one starts nothing, and it also resets the advertisement
// metadata, which is static.
class ServiceStartUpTest : public ::testing::Test {
protected:
    ServiceStartUpTest() {
        platform::PrimaryAnalytics::Default().Reset();
        platform::SecondaryAnalytics::Default().Reset();
        platform::Advertisement::Reset();
    }
    ~ServiceStartUpTest() override {
        platform::PrimaryAnalytics::Default().Reset();
        platform::SecondaryAnalytics::Default().Reset();
        platform::Advertisement::Reset();
    }
    core::testing::DataFolderEnv data;
    core::testing::RuntimeEnv env;
};

TEST_F(ServiceStartUpTest, ConsentIsGrantedAdvertisementFirstWithTheLogLines) {
    platform::LogCapture log;
    platform::GameObject::Create("Consent").AddComponent<ConsentManager>();
    env.Frames(1);
    // Exactly two lines, in this order, show that the advertisement consent is given before the
    // analytics consent.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "[Ads] Consent has been granted!");
    EXPECT_EQ(log.Entries()[1].message, "[LocalAnalytics] Consent has been granted!");
    EXPECT_EQ(platform::PrimaryAnalytics::Default().consent(
                  platform::AnalyticsConsentType::AdPersonalization),
              platform::AnalyticsConsentStatus::Granted);
    EXPECT_EQ(platform::Advertisement::MetaData("gdpr", "consent"), "true");
    EXPECT_EQ(platform::Advertisement::MetaData("privacy", "consent"), "true");
}

TEST_F(ServiceStartUpTest, AvailableServiceStartsAfterTheCheckAndLogsAppOpen) {
    auto& services = platform::GameObject::Create("Services");
    auto& cloud = services.AddComponent<CloudServicesManager>();
    services.AddComponent<SecondaryAnalyticsLauncher>();
    env.Frames(1);
    // After one frame the secondary service is up, but the primary one still waits for its
    // dependency check, which takes several frames.
    EXPECT_FALSE(platform::PrimaryAnalytics::Default().started());
    EXPECT_TRUE(platform::SecondaryAnalytics::Default().initialized());
    // The limit of 20 frames ends the wait even if the check never finishes.
    env.FramesUntil([&] { return cloud.finished(); }, 20);
    auto& primary = platform::PrimaryAnalytics::Default();
    EXPECT_TRUE(primary.started());
    ASSERT_FALSE(primary.events().empty());
    // A discarded event is still recorded in memory, so it can be found here although it is not
    // sent.
    EXPECT_EQ(primary.events().back().name, "app_open");
    // A debug build (the test build) keeps collection off: the event is discarded, not sent.
    EXPECT_EQ(primary.collectionEnabled(), false);
    EXPECT_EQ(primary.events().back().outcome,
              platform::RecordedAnalyticsEvent::Outcome::Discarded);
}

TEST_F(ServiceStartUpTest, AFailedCheckNamesTheStatusAndIsNotRetried) {
    platform::PrimaryAnalytics::Default().SetDependencyCheckOutcome(
        platform::AnalyticsDependencyStatus::UnavailableOther);
    platform::LogCapture log;
    auto& cloud = platform::GameObject::Create("Services").AddComponent<CloudServicesManager>();
    env.FramesUntil([&] { return cloud.finished(); }, 20);
    // Gives a retry time to show itself; a second attempt would add another log line or start the
    // service.
    env.Frames(30);
    EXPECT_FALSE(platform::PrimaryAnalytics::Default().started());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "[LocalAnalytics] Could not resolve all dependencies: UnavailableOther");
    // After a failed check nobody listens for messages, so this one must leave the log at its
    // single line.
    platform::PrimaryAnalytics::Default().RaiseMessageReceived({.from = "nobody"});
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ServiceStartUpTest, PushMessagesAreLoggedAndTheTokenNeverIs) {
    platform::LogCapture log;
    auto& cloud = platform::GameObject::Create("Services").AddComponent<CloudServicesManager>();
    env.FramesUntil([&] { return cloud.finished(); }, 20);
    // Drops the start-up lines, so that only the push messages are compared.
    log.Clear();
    auto& primary = platform::PrimaryAnalytics::Default();
    primary.RaiseTokenReceived("secret-device-token");
    primary.RaiseMessageReceived(
        {.from = "studio", .data = {{"k", "v"}}, .notification = {{"Hi", "News"}}});
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        // Checked in every line on its own, so the token may not turn up in a message's text
        // either.
        EXPECT_EQ(entry.message.find("secret-device-token"), std::string::npos);
        lines.push_back(entry.message);
    }
    // One message spreads over several lines: the sender, its data pair, then the title and the
    // body of the notification.
    EXPECT_EQ(lines, (std::vector<std::string>{"[LocalAnalytics] Received a registration token.",
                                               "Received a new message from: studio",
                                               "Message data: k=v", "Title: Hi", "Body: News"}));
}

}  // namespace
}  // namespace analytics
