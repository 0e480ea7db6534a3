/*
 * Pins down the cooldown arithmetic, the countdown text and the JSON form of TimeGatedClaims, then
 * the caching and saving done by TimeGatedStore. The claims tests work on local objects and need
 * only a ScopedClock at kNow, since stamps are plain strings compared with the current time. The
 * store tests also need a folder of their own and a cleared cache, because the store and the
 * preferences keep static state.
 */
#include "economy/time_gated_claims.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "economy/time_gated_store.h"
#include "platform/clock.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace economy {
namespace {

using namespace std::chrono_literals;

const platform::UtcTime kNow = *platform::MakeUtcTime(2026, 12, 24, 12, 0, 0);

// Counts back from kNow and not from the running clock, so it means "ago" only while the test's
// clock still stands at kNow.
std::string Ago(std::chrono::system_clock::duration ago) {
    return platform::FormatRoundTrip(kNow - ago);
}

TEST(TimeGatedClaimsTest, CountdownTextsAndGates) {
    platform::ScopedClock clock(kNow);
    // The cooldown is 21 hours. From one hour up the text shows hours and minutes and drops the
    // seconds: 1 s ago leaves 20:59:59, shown as "20h 59m". Below that it shows minutes and
    // seconds, as with 20h 30s ago, which leaves "59:30". At exactly 21 h the reward is claimable,
    // and later stamps stay at zero instead of going negative.
    const struct {
        std::chrono::system_clock::duration ago;
        bool claimable;
        const char* text;
    } cases[] = {
        {19h + 30min, false, "1h 30m"}, {20h + 59min, false, "01:00"}, {20h + 30s, false, "59:30"},
        {1s, false, "20h 59m"},         {21h, true, "00:00"},          {30h, true, "00:00"},
    };
    for (const auto& c : cases) {
        TimeGatedClaims claims;
        claims.lastAdWatchTime = Ago(c.ago);
        EXPECT_EQ(claims.CanClaimAdReward(21.0), c.claimable) << c.text;
        EXPECT_EQ(TimeGatedClaims::FormatCountdown(
                      TimeGatedClaims::GetRemainingCooldownTime(claims.lastAdWatchTime, 21.0)),
                  c.text);
    }
}

TEST(TimeGatedClaimsTest, EmptyOrGarbageStampsCountAsNoStamp) {
    platform::ScopedClock clock(kNow);
    // The third stamp is well formed but lacks the zone suffix, and the fourth has a month of 13;
    // both are rejected like plain words.
    for (const char* stamp : {"", "yesterday", "2026-12-24T10:00:00", "2026-13-01T00:00:00Z"}) {
        TimeGatedClaims claims;
        claims.lastAdWatchTime = stamp;
        claims.lastLoginTime = stamp;
        EXPECT_TRUE(claims.CanClaimAdReward(21.0)) << stamp;
        EXPECT_TRUE(claims.CanClaimDailyLoginReward()) << stamp;
        EXPECT_EQ(TimeGatedClaims::GetRemainingCooldownTime(stamp, 21.0),
                  TimeGatedClaims::Span::zero());
    }
}

TEST(TimeGatedClaimsTest, AFutureStampNeverWaitsLongerThanTheCooldown) {
    platform::ScopedClock clock(kNow);
    TimeGatedClaims claims;
    claims.lastAdWatchTime = platform::FormatRoundTrip(kNow + 72h);
    EXPECT_FALSE(claims.CanClaimAdReward(21.0));
    const auto remaining = TimeGatedClaims::GetRemainingCooldownTime(claims.lastAdWatchTime, 21.0);
    // Plain subtraction would give 21 h + 72 h = 93 h, so a stamp made before the clock was set
    // back could block the reward for days. The result is capped at the full cooldown instead.
    EXPECT_EQ(remaining, std::chrono::duration_cast<TimeGatedClaims::Span>(21h));
    EXPECT_EQ(TimeGatedClaims::FormatCountdown(remaining), "21h 0m");
}

TEST(TimeGatedClaimsTest, TheLoginGateIsExactlyADay) {
    platform::ScopedClock clock(kNow);
    TimeGatedClaims claims;
    claims.UpdateLoginTime();
    // One second short of a day is still refused, and the next second is accepted, so the limit
    // itself counts as claimable.
    clock.Advance(24h - 1s);
    EXPECT_FALSE(claims.CanClaimDailyLoginReward());
    clock.Advance(1s);
    EXPECT_TRUE(claims.CanClaimDailyLoginReward());
}

TEST(TimeGatedClaimsTest, JsonHasTheThreeKeysInOrderAndBadTextReadsEmpty) {
    platform::ScopedClock clock(kNow);
    TimeGatedClaims claims;
    claims.UpdateAdWatchTime();
    claims.currentDay = 3;
    // The whole string is compared, so key order, spacing and the seven fractional digits are all
    // part of the stored format.
    EXPECT_EQ(claims.ToJson(),
              "{\"lastAdWatchTime\":\"2026-12-24T12:00:00.0000000Z\","
              "\"lastLoginTime\":\"\",\"currentDay\":3}");
    const TimeGatedClaims back = TimeGatedClaims::FromJson(claims.ToJson());
    EXPECT_EQ(back.lastAdWatchTime, claims.lastAdWatchTime);
    EXPECT_EQ(back.currentDay, 3);
    // These cover empty text, invalid JSON, valid JSON that is not an object, and an object whose
    // value has the wrong type. Each one gives default fields and no exception.
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"lastAdWatchTime\":5}"}) {
        const TimeGatedClaims read = TimeGatedClaims::FromJson(bad);
        EXPECT_EQ(read.lastAdWatchTime, "") << bad;
        EXPECT_EQ(read.lastLoginTime, "") << bad;
        EXPECT_EQ(read.currentDay, 0) << bad;
    }
}

class TimeGatedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::DataFolder::SetPath(folder_.string());
        // Reset drops the loaded preferences but leaves saved ones on disk, as the restart test
        // relies on. Emptying the folder is therefore what gives each test a fresh start.
        platform::Preferences::Reset();
        TimeGatedStore::ResetCache();
    }
    void TearDown() override {
        TimeGatedStore::ResetCache();
        platform::Preferences::Reset();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("tilerun-timegated-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(TimeGatedStoreTest, TheStampSurvivesARestartAndAGarbageValueReadsEmpty) {
    platform::ScopedClock clock(kNow);
    TimeGatedStore::GetData().UpdateAdWatchTime();
    ASSERT_TRUE(TimeGatedStore::SaveData());
    // A new launch: nothing cached, the preferences read from disk.
    TimeGatedStore::ResetCache();
    // Clearing the store's cache alone would not be enough, since the stamp could still come from
    // preferences held in memory.
    platform::Preferences::Reset();
    EXPECT_EQ(TimeGatedStore::GetData().lastAdWatchTime, "2026-12-24T12:00:00.0000000Z");

    // The cache has to go first, or GetData would return the good stamp without looking at the
    // broken text.
    TimeGatedStore::ResetCache();
    platform::Preferences::SetString(TimeGatedStore::Key, "{broken");
    EXPECT_EQ(TimeGatedStore::GetData().lastAdWatchTime, "");
    EXPECT_TRUE(TimeGatedStore::GetData().CanClaimAdReward(21.0));
}

}  // namespace
}  // namespace economy
