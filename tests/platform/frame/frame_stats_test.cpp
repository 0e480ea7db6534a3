/*
 * Feeds hand-made frame times to FrameStats and checks the summary and the JSON built from them,
 * then measures one real frame run by FrameLoop. Times go in as seconds and the summary keeps them
 * so, while the JSON holds milliseconds. A frame's total is the sum of its update, render and
 * present times, and that total is what the budget is compared with. The last test uses stages
 * that burn a known minimum of time, so it checks lower bounds and not exact values.
 */
#include "platform/frame_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/frame.h"
#include "platform/objects.h"

namespace platform {
namespace {

TEST(FrameStats, SummaryTakesMedianNinetyNinthPercentileAndWorst) {
    FrameStats stats;
    // 200 frames: update 1..200 microseconds, render twice that, present a constant 0.5 ms; two
    // frames blow the budget.
    for (int i = 1; i <= 200; ++i) {
        stats.Add({.update = i * 1e-6, .render = 2 * i * 1e-6, .present = 0.5e-3});
    }
    // Totals of 17 ms and 22 ms, against at most 1.1 ms for the 200 frames above. In the first, no
    // single part exceeds the budget; only the sum does.
    stats.Add({.update = 0.010, .render = 0.007, .present = 0.0});
    stats.Add({.update = 0.001, .render = 0.001, .present = 0.020});
    const FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.frames, 202u);
    // Nearest rank again: half of 202 is 101, and the 101st sorted update is 101 microseconds.
    // Averaging the two middle values would give 101.5.
    EXPECT_DOUBLE_EQ(s.update.median, 101e-6);
    // Nearest rank: the 200th of 202 sorted values, below the two slow frames.
    EXPECT_DOUBLE_EQ(s.update.p99, 200e-6);
    EXPECT_DOUBLE_EQ(s.update.worst, 0.010);
    EXPECT_DOUBLE_EQ(s.render.worst, 0.007);
    EXPECT_DOUBLE_EQ(s.present.median, 0.5e-3);
    EXPECT_DOUBLE_EQ(s.present.worst, 0.020);
    // The worst frame is the largest total, 1 + 1 + 20 ms, not the sum of the three worst parts,
    // which would be 37 ms and belongs to no frame.
    EXPECT_DOUBLE_EQ(s.frame.worst, 0.022);
    EXPECT_EQ(s.overBudget, 2u);
}

TEST(FrameStats, EmptyAndSingleFrameRunsSummariseWithoutFailing) {
    FrameStats stats;
    // With no frames there is no value to rank, and the summary must come back as zeros.
    EXPECT_EQ(stats.Summarize().frames, 0u);
    EXPECT_DOUBLE_EQ(stats.Summarize().frame.worst, 0.0);
    stats.Add({.update = 0.002, .render = 0.001, .present = 0.0});
    const FrameStats::Summary s = stats.Summarize();
    EXPECT_DOUBLE_EQ(s.update.median, 0.002);
    EXPECT_DOUBLE_EQ(s.update.p99, 0.002);
    EXPECT_DOUBLE_EQ(s.frame.median, 0.003);
}

TEST(FrameStats, JsonIsInMillisecondsWithEveryFrame) {
    FrameStats stats;
    stats.Add({.update = 0.001234, .render = 0.0005, .present = 0.0001});
    stats.Add({.update = 0.0200, .render = 0.0010, .present = 0.0});
    const auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(json["summary"]["frames"], 2);
    EXPECT_DOUBLE_EQ(json["summary"]["update"]["worst"].get<double>(), 20.0);
    // The totals are 1.834 ms and 21 ms. With two values the nearest rank for the median is the
    // first, so the lower total is taken and not their mean.
    EXPECT_DOUBLE_EQ(json["summary"]["frame"]["median"].get<double>(), 1.834);
    EXPECT_EQ(json["summary"]["over16_7ms"], 1);
    ASSERT_EQ(json["frames"].size(), 2u);
    // An entry lists update, render and present in that order, so [0][0] is the first frame's
    // update and [1][1] the second frame's render.
    EXPECT_DOUBLE_EQ(json["frames"][0][0].get<double>(), 1.234);
    EXPECT_DOUBLE_EQ(json["frames"][1][1].get<double>(), 1.0);
}

TEST(FrameStats, FramesThatLeftThePictureAsItWasAreCounted) {
    FrameStats stats;
    stats.Add({.update = 0.001, .render = 0.001, .present = 0.0002});
    stats.Add({.update = 0.001, .render = 0.00002, .present = 0.0, .unchanged = true});
    stats.Add({.update = 0.001, .render = 0.00002, .present = 0.0, .unchanged = true});
    EXPECT_EQ(stats.Summarize().unchanged, 2u);
    const auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(json["summary"]["unchanged"], 2);
    // Each frame's entry keeps its three times, as readers of the file expect.
    EXPECT_EQ(json["frames"][1].size(), 3u);
}

// Busy-waits on the steady clock, so it cannot return before the time is up; the lower bounds
// below rely on that.
void Spin(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(FrameStats, TheFrameLoopSplitsRenderFromTheRest) {
    ScopedRuntime runtime;
    FunctionStage slowUpdate(FrameSlot::Tweens, [] { Spin(0.003); });
    FunctionStage slowRender(FrameSlot::Render, [] { Spin(0.006); });
    FunctionStage slowMix(FrameSlot::Audio, [] { Spin(0.002); });
    FrameLoop::Frame(1.0f / 60.0f);
    const FrameTimes times = FrameLoop::lastFrameTimes();
    // Only minimums are checked, since a busy machine can stretch any stage. The update's 5 ms is
    // 3 ms of tweens plus 2 ms of audio.
    EXPECT_GE(times.render, 0.006);
    // Everything but drawing counts as the update, the audio mix included.
    EXPECT_GE(times.update, 0.005);
    EXPECT_EQ(times.present, 0.0);
}

}  // namespace
}  // namespace platform
