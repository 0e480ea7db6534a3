/*
 * Checks what the analytics services do with an event: drop it before the start, write it as a
 * line of JSON while collecting, or discard it when collection or consent is off. The outcome is
 * read from the in-memory record and, for written events, from the files in the analytics folder.
 * Both services are process-wide, so the fixture resets them around each test and gives each its
 * own data folder. The dependency check, file rotation and push subscriptions are tested here on
 * their own, without the game's components.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/core_test_env.h"
#include "platform/analytics.h"
#include "platform/persistence.h"

namespace platform {
namespace {

using Outcome = RecordedAnalyticsEvent::Outcome;

class LocalAnalyticsTest : public ::testing::Test {
protected:
    LocalAnalyticsTest() {
        PrimaryAnalytics::Default().Reset();
        SecondaryAnalytics::Default().Reset();
    }
    ~LocalAnalyticsTest() override {
        PrimaryAnalytics::Default().Reset();
        SecondaryAnalytics::Default().Reset();
    }
    std::string Events(const std::string& file) { return data.Read("analytics/" + file); }

    core::testing::DataFolderEnv data;
    PrimaryAnalytics& primary = PrimaryAnalytics::Default();
};

TEST_F(LocalAnalyticsTest, EventsBeforeStartAreDroppedAndCounted) {
    primary.LogAppOpen();
    SecondaryAnalytics::Default().CustomEvent("early", {});
    // Each service keeps its own count. The event still appears in the record, marked as dropped,
    // but not even the folder is created on disk.
    EXPECT_EQ(primary.droppedBeforeStart(), 1);
    EXPECT_EQ(SecondaryAnalytics::Default().droppedBeforeStart(), 1);
    EXPECT_EQ(primary.events().back().outcome, Outcome::Dropped);
    EXPECT_FALSE(std::filesystem::exists(data.path("analytics")));
}

TEST_F(LocalAnalyticsTest, SentEventsAreWrittenAsOneTypedLineEach) {
    primary.Start();
    // The string and the 64-bit integer are spelled out so that each value has the exact type it
    // should be written as: quoted text, a whole number and a fraction.
    const AnalyticsParameter parameters[] = {
        {"biome_tier", std::string("jungle1")}, {"step", std::int64_t{12}}, {"ratio", 0.5}};
    primary.LogEvent("game_started", parameters);
    const std::string text = Events("primary.jsonl");
    EXPECT_NE(text.find(R"("event":"game_started","params":{"biome_tier":"jungle1","step":12,)"
                        R"("ratio":0.5}})"),
              std::string::npos)
        << text;
    // One event must give one complete line, closed by its newline.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(LocalAnalyticsTest, CollectionOffOrDeniedConsentDiscards) {
    primary.Start();
    primary.SetAnalyticsCollectionEnabled(false);
    primary.LogAppOpen();
    EXPECT_EQ(primary.events().back().outcome, Outcome::Discarded);
    // Collection is switched on again first, so the second discard can only come from the denied
    // consent. One denied type is enough.
    primary.SetAnalyticsCollectionEnabled(true);
    const std::pair<AnalyticsConsentType, AnalyticsConsentStatus> denied[] = {
        {AnalyticsConsentType::AnalyticsStorage, AnalyticsConsentStatus::Denied}};
    primary.SetConsent(denied);
    primary.LogAppOpen();
    EXPECT_EQ(primary.events().back().outcome, Outcome::Discarded);
    EXPECT_EQ(Events("primary.jsonl"), "");
}

TEST_F(LocalAnalyticsTest, DependencyCheckCompletesAfterAFewFramesWithTheChosenStatus) {
    primary.SetDependencyCheckOutcome(AnalyticsDependencyStatus::UnavailableMissing);
    primary.CheckAndFixDependenciesAsync();
    int frames = 0;
    // Each Poll stands for one frame. The bound of 10 keeps a check that never completes from
    // hanging the test.
    while (!primary.dependencyCheckComplete() && frames < 10) {
        primary.Poll();
        ++frames;
    }
    EXPECT_EQ(frames, PrimaryAnalytics::kDependencyCheckFrames);
    EXPECT_EQ(primary.dependencyStatus(), AnalyticsDependencyStatus::UnavailableMissing);
}

TEST_F(LocalAnalyticsTest, FilesRotateAndKeepOneOlderFile) {
    // Each line takes 41 bytes with its newline. The third brings the file from 82 to 123 bytes,
    // past the limit of 100, so the fourth goes into a new file.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(AppendAnalyticsLine("primary.jsonl", std::string(40, 'a' + i), 100));
    }
    const std::string current = Events("primary.jsonl");
    const std::string older = Events("primary.1.jsonl");
    // Nothing may be lost in a single rotation: 123 bytes in the older file and 82 in the current
    // one make 205, which is 5 times 41.
    EXPECT_EQ(current.size() + older.size(), 5u * 41u);
    EXPECT_LE(current.size(), 123u);
    EXPECT_EQ(current.back(), '\n');
    EXPECT_FALSE(std::filesystem::exists(data.path("analytics/primary.2.jsonl")));
}

TEST_F(LocalAnalyticsTest, PushMessagingNotifiesSubscribersUntilTheyLeave) {
    std::string token;
    const int id = primary.SubscribeTokenReceived([&](std::string_view t) { token = t; });
    primary.RaiseTokenReceived("device-token");
    EXPECT_EQ(token, "device-token");
    // The id returned by the subscription is the handle for leaving. The token raised afterwards
    // must not reach the handler, so the first value stays.
    primary.Unsubscribe(id);
    primary.RaiseTokenReceived("other");
    EXPECT_EQ(token, "device-token");
}

}  // namespace
}  // namespace platform
