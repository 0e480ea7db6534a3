/*
 * Runs the analytics report over small event logs written to a temporary folder. SummarizeEvents
 * reads the JSON lines in the folder into one summary, and the HTML and text renderers work from
 * that summary alone. The order of lines matters, because a run's cause of death comes from the
 * damage logged before its game_over.
 */
#include "tools/analytics_report/analytics_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tools {
namespace {

// Gives each test a folder named after it. The folder is cleared before use as well as afterwards,
// so files left by an aborted run cannot add to the counts.
class AnalyticsReportTest : public ::testing::Test {
protected:
    AnalyticsReportTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tilerun-report-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~AnalyticsReportTest() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& file, const std::string& text) {
        // Binary mode keeps the line ends as written on every platform.
        std::ofstream(folder_ / file, std::ios::binary) << text;
    }
    std::filesystem::path folder_;
};

// One complete run, ending in a newline so that a test can append further lines to it.
constexpr const char* kRun =
    R"({"time":"2026-12-24T10:00:00.0000000Z","event":"game_started","params":{"biome_tier":"jungle1"}}
{"time":"2026-12-24T10:00:10.0000000Z","event":"damage_taken","params":{"current_health":0,"amount":3,"source":"enemy","type":"melee"}}
{"time":"2026-12-24T10:00:11.0000000Z","event":"game_over","params":{"biome_tier":"jungle1","score":42}}
{"time":"2026-12-24T10:00:12.0000000Z","event":"continue_used","params":{"type":"ads"}}
{"time":"2026-12-24T10:00:13.0000000Z","event":"balance_updated","params":{"operation":"earned","currency_type":"coin","amount":7,"source":"gameplay"}}
)";

TEST_F(AnalyticsReportTest, SummarizesRunsEarningsCausesAndAds) {
    Write("primary.1.jsonl", kRun);
    // The same run in two files must double the counts and sums, such as 7 + 7 = 14 coins, while
    // the best score is a maximum and stays 42.
    Write("primary.jsonl", kRun);
    const auto summary = SummarizeEvents(folder_);
    EXPECT_EQ(summary.runsStarted, 2);
    EXPECT_EQ(summary.runsEnded, 2);
    EXPECT_EQ(summary.bestScore, 42);
    EXPECT_EQ(summary.runsPerDay.at("2026-12-24"), 2);
    EXPECT_EQ(summary.runEndsByBiomeTier.at("jungle1"), 2);
    EXPECT_EQ(summary.causesOfDeath.at("enemy"), 2);
    // The key joins the currency and the operation.
    EXPECT_EQ(summary.balances.at("coin earned"), 14);
    EXPECT_EQ(summary.adsWatched.at("continue"), 2);
    const std::string html = RenderHtmlReport(summary);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // The page has to work by itself: the first "http" in it must be the SVG namespace, not the
    // start of a link.
    EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg"));
}

TEST_F(AnalyticsReportTest, CorruptAndTruncatedLinesAreSkippedAndCounted) {
    // Three bad lines: one that is not JSON, one that is valid JSON but has no params, and one cut
    // off in the middle, as when writing stops partway.
    Write("primary.jsonl", std::string(kRun) + "not json\n{\"event\":\"game_over\"}\n" +
                               R"({"time":"2026-12-24T10:01:00Z","event":"game_st)");
    const auto summary = SummarizeEvents(folder_);
    EXPECT_EQ(summary.badLines, 3);
    EXPECT_EQ(summary.runsStarted, 1);
    EXPECT_NE(RenderTextSummary(summary).find("3 bad lines skipped"), std::string::npos);
}

TEST_F(AnalyticsReportTest, CausesFollowTheRunHistorysNames) {
    Write("primary.jsonl",
          R"({"event":"damage_taken","params":{"source":"trap:bear","type":"melee"}}
{"event":"game_over","params":{"score":1}}
{"event":"damage_taken","params":{"source":"troll","type":"melee"}}
{"event":"game_over","params":{"score":2}}
{"event":"damage_taken","params":{"source":"enemy","type":"ranged"}}
{"event":"game_over","params":{"score":3}}
{"event":"game_started","params":{}}
{"event":"game_over","params":{"score":4}}
)");
    const auto causes = SummarizeEvents(folder_).causesOfDeath;
    // The part after "trap:" is dropped, a ranged hit by "enemy" counts as a projectile, and other
    // sources such as "troll" keep their name. The last run has no damage before its end, so it
    // counts as a fall.
    EXPECT_EQ(causes, (std::map<std::string, int>{
                          {"fall", 1}, {"projectile", 1}, {"trap", 1}, {"troll", 1}}));
}

TEST_F(AnalyticsReportTest, AnEmptyFolderGivesAnEmptyReport) {
    const auto summary = SummarizeEvents(folder_);
    EXPECT_EQ(summary.linesRead, 0);
    // The page is still rendered without data, with a notice in place of the figures.
    EXPECT_NE(RenderHtmlReport(summary).find("No events of this kind yet."), std::string::npos);
}

}  // namespace
}  // namespace tools
