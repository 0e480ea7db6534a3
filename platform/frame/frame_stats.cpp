/*
 * Turns the recorded frame times into a summary and a JSON text. Summarize splits the frames into
 * one list per part plus one of totals, and SpreadOf sorts each list to pick its figures. ToJson
 * calls Summarize afresh, then converts seconds to milliseconds only while writing, so the budget
 * test uses unrounded times.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

FrameStats::Spread SpreadOf(std::vector<double> values) {
    FrameStats::Spread spread;
    // No frames gives an all-zero spread; without this return, n - 1 below would wrap around and
    // back() would read an empty vector.
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The lower middle for an even count: a value that was really measured.
    spread.median = values[(n - 1) / 2];
    // Nearest rank: the smallest value with at least 99% of the frames at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    // Ranks count from 1, hence the - 1: 150 frames give ceil(148.5) = 149, so index 148.
    spread.p99 = values[std::clamp<std::size_t>(rank, 1, n) - 1];
    spread.worst = values.back();
    return spread;
}

// Milliseconds to the microsecond: enough to read, small enough for a long run's file.
double Milliseconds(double seconds) {
    // 0.0166667 s becomes 16666.7, rounds to 16667 and is written as 16.667.
    return std::round(seconds * 1e6) / 1e3;
}

nlohmann::ordered_json SpreadJson(const FrameStats::Spread& spread) {
    return {{"median", Milliseconds(spread.median)},
            {"p99", Milliseconds(spread.p99)},
            {"worst", Milliseconds(spread.worst)}};
}

}  // namespace

FrameStats::Summary FrameStats::Summarize() const {
    Summary summary;
    summary.frames = frames_.size();
    std::vector<double> update, render, present, frame;
    for (const FrameTimes& times : frames_) {
        update.push_back(times.update);
        render.push_back(times.render);
        present.push_back(times.present);
        // Totals get their own spread because the medians or percentiles of the parts need not add
        // up to those of whole frames.
        frame.push_back(times.total());
        if (times.total() > kBudgetSeconds) {
            ++summary.overBudget;
        }
        if (times.unchanged) {
            ++summary.unchanged;
        }
    }
    summary.update = SpreadOf(std::move(update));
    summary.render = SpreadOf(std::move(render));
    summary.present = SpreadOf(std::move(present));
    summary.frame = SpreadOf(std::move(frame));
    return summary;
}

std::string FrameStats::ToJson() const {
    const Summary summary = Summarize();
    nlohmann::ordered_json out;
    out["summary"] = {{"frames", summary.frames},
                      {"update", SpreadJson(summary.update)},
                      {"render", SpreadJson(summary.render)},
                      {"present", SpreadJson(summary.present)},
                      {"frame", SpreadJson(summary.frame)},
                      {"over16_7ms", summary.overBudget},
                      {"unchanged", summary.unchanged}};
    // The reference points into out, whose ordered storage may move when a key is added, so add
    // further keys before taking it or after the loop.
    auto& frames = out["frames"] = nlohmann::ordered_json::array();
    for (const FrameTimes& times : frames_) {
        frames.push_back(
            {Milliseconds(times.update), Milliseconds(times.render), Milliseconds(times.present)});
    }
    return out.dump() + "\n";
}

}  // namespace platform
