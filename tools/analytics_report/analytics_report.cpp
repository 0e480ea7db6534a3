/*
 * Turns recorded play-test events, one JSON object per line, into counts and renders these as an
 * HTML page or plain text. SummarizeEvents passes two files in turn to ReadFile, which sorts
 * events by name into an AnalyticsSummary; the render functions only read that summary. The cause
 * of the last blow is carried from line to line and from file to file until a run starts or ends.
 * Charts are inline SVG built from label and value pairs.
 */
#include "tools/analytics_report/analytics_report.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/death_cause.h"

namespace tools {
namespace {

using Json = nlohmann::json;

// Works character by character, so the ampersand of an inserted entity is not escaped a second
// time. BarChart passes its labels through here because they can come from event data.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A missing or non-string value gives an empty string, which the callers group as unknown or
// simply do not match.
std::string Text(const Json& params, const char* name) {
    const auto found = params.find(name);
    return found != params.end() && found->is_string() ? found->get<std::string>() : "";
}

// Accepts JSON integers only; a missing value, a string or 3.5 counts as 0.
std::int64_t Number(const Json& params, const char* name) {
    const auto found = params.find(name);
    return found != params.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

void ReadFile(const std::filesystem::path& path, AnalyticsSummary& summary,
              std::string& lastHitSource) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines count neither as read nor as bad.
        if (line.empty()) {
            continue;
        }
        ++summary.linesRead;
        // Parse errors give a discarded value in place of an exception, so a broken line costs
        // only itself.
        const Json event = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        // The order matters: contains comes before the lookup because a const object must not be
        // indexed with a missing key.
        if (event.is_discarded() || !event.is_object() || !event.contains("event") ||
            !event["event"].is_string() || !event.contains("params") ||
            !event["params"].is_object()) {
            ++summary.badLines;
            continue;
        }
        const std::string name = event["event"];
        const Json& params = event["params"];
        const std::string time = event.value("time", "");
        if (name == "game_started") {
            ++summary.runsStarted;
            // The first ten characters of the time serve as the day; a shorter or missing time is
            // grouped as unknown.
            ++summary.runsPerDay[time.size() >= 10 ? time.substr(0, 10) : "unknown"];
            // A run without a game_over event must not hand its last blow to the next run.
            lastHitSource.clear();
        } else if (name == "damage_taken") {
            // Named as the run history names them, by the same rule.
            const auto hit = core::DamageInfo::Create(0, false, false, Text(params, "source"),
                                                      Text(params, "type"));
            // Each blow replaces the one before, so the last one is what game_over finds.
            lastHitSource = std::string(core::ToString(core::CauseOf(hit)));
        } else if (name == "game_over") {
            ++summary.runsEnded;
            const std::int64_t score = Number(params, "score");
            summary.finalScores.push_back(score);
            summary.bestScore = std::max(summary.bestScore, score);
            ++summary.runEndsByBiomeTier[Text(params, "biome_tier").empty()
                                             ? "unknown"
                                             : Text(params, "biome_tier")];
            // A run that ends with no blow since it started ended by falling out of the world.
            ++summary.causesOfDeath[lastHitSource.empty() ? "fall" : lastHitSource];
            lastHitSource.clear();
        } else if (name == "balance_updated") {
            // Amounts add up per currency and operation: 5 and then 7 under one key give 12. A
            // banner event is counted here and as an ad too.
            summary.balances[Text(params, "currency_type") + " " + Text(params, "operation")] +=
                Number(params, "amount");
            if (Text(params, "source") == "adbanner") {
                ++summary.adsWatched["shop banner"];
            }
        } else if (name == "continue_used" && Text(params, "type") == "ads") {
            ++summary.adsWatched["continue"];
        } else if (name == "reroll_used" && Text(params, "type") == "ad") {
            ++summary.adsWatched["reroll"];
        } else if (name == "onboarding_phase") {
            const std::string phase = Text(params, "phase");
            // The list keeps phases in the order they first appear, where a map would sort them by
            // name.
            auto found =
                std::find_if(summary.onboardingFunnel.begin(), summary.onboardingFunnel.end(),
                             [&](const auto& entry) { return entry.first == phase; });
            if (found == summary.onboardingFunnel.end()) {
                summary.onboardingFunnel.emplace_back(phase, 1);
            } else {
                ++found->second;
            }
        }
    }
}

// A horizontal bar chart of labelled counts.
std::string BarChart(const std::vector<std::pair<std::string, double>>& bars,
                     const std::string& colour) {
    if (bars.empty()) {
        return "<p class=\"none\">No events of this kind yet.</p>";
    }
    // Starting at 1 keeps the division below valid when all values are 0.
    double top = 1.0;
    for (const auto& bar : bars) {
        top = std::max(top, bar.second);
    }
    const int rowHeight = 22;
    const int height = rowHeight * static_cast<int>(bars.size()) + 8;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"" << height
        << "\" role=\"img\">";
    int y = 4;
    for (const auto& [label, value] : bars) {
        // The largest value, if at least 1, fills 360 units: with 5 and 20 the bars are 90 and 360
        // wide. The bar itself is drawn at least 1 unit wide, so a count of 0 stays visible.
        const double width = 360.0 * value / top;
        svg << "<text x=\"150\" y=\"" << y + 15 << "\" text-anchor=\"end\">" << Escape(label)
            << "</text><rect x=\"158\" y=\"" << y + 2 << "\" width=\"" << std::max(1.0, width)
            << "\" height=\"16\" fill=\"" << colour << "\"/><text x=\"" << 164 + width << "\" y=\""
            << y + 15 << "\">" << value << "</text>";
        y += rowHeight;
    }
    svg << "</svg>";
    return svg.str();
}

template <class Map>
std::vector<std::pair<std::string, double>> Bars(const Map& counts) {
    std::vector<std::pair<std::string, double>> bars;
    // Maps iterate in key order, so their bars come out sorted by label.
    for (const auto& [label, value] : counts) {
        bars.emplace_back(label, static_cast<double>(value));
    }
    return bars;
}

std::vector<std::pair<std::string, double>> ScoreHistogram(const std::vector<std::int64_t>& s) {
    if (s.empty()) {
        return {};
    }
    const std::int64_t top = *std::max_element(s.begin(), s.end());
    // Ten is the narrowest bucket. A top score of 995 gives (995 + 9) / 10 = 100, so it falls into
    // bucket 9, labelled 900-999; a top of 42 gives width 10 and the label 40-49.
    const std::int64_t width = std::max<std::int64_t>(10, (top + 9) / 10);
    std::map<std::int64_t, int> buckets;
    for (const std::int64_t score : s) {
        // Negative scores go into the first bucket. Only buckets that were hit exist, so empty
        // ranges have no bar.
        ++buckets[std::max<std::int64_t>(0, score) / width];
    }
    std::vector<std::pair<std::string, double>> bars;
    for (const auto& [bucket, count] : buckets) {
        bars.emplace_back(
            std::to_string(bucket * width) + "-" + std::to_string(bucket * width + width - 1),
            count);
    }
    return bars;
}

}  // namespace

AnalyticsSummary SummarizeEvents(const std::filesystem::path& analyticsFolder) {
    AnalyticsSummary summary;
    // Declared outside the loop, so a blow at the end of the first file still explains a game_over
    // at the start of the second.
    std::string lastHitSource;
    for (const char* file : {"primary.1.jsonl", "primary.jsonl"}) {
        const auto path = analyticsFolder / file;
        std::error_code error;
        // With an error code a missing file is just skipped; without either file the summary keeps
        // its defaults.
        if (std::filesystem::is_regular_file(path, error)) {
            ReadFile(path, summary, lastHitSource);
        }
    }
    return summary;
}

std::string RenderHtmlReport(const AnalyticsSummary& summary) {
    std::ostringstream html;
    // The page carries its styles and charts inline and needs no other file.
    html << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<title>tilerun play-test report</title><style>"
            "body{font-family:sans-serif;background:#1b1b2b;color:#eee;margin:24px;max-width:640px}"
            "h1{font-size:22px}h2{font-size:16px;margin-top:28px;color:#ffd166}"
            "svg text{fill:#eee;font-size:12px}.none{color:#999}"
            "table{border-collapse:collapse}td{padding:2px 12px 2px 0}"
            "</style></head><body><h1>tilerun play-test report</h1>";
    html << "<p>From the local analytics files: " << summary.linesRead << " events read, "
         << summary.badLines << " bad lines skipped.</p><table>"
         << "<tr><td>Runs started</td><td>" << summary.runsStarted << "</td></tr>"
         << "<tr><td>Runs ended</td><td>" << summary.runsEnded << "</td></tr>"
         << "<tr><td>Best score</td><td>" << summary.bestScore << "</td></tr></table>";
    html << "<h2>Runs per day</h2>" << BarChart(Bars(summary.runsPerDay), "#06d6a0");
    html << "<h2>Score distribution</h2>"
         << BarChart(ScoreHistogram(summary.finalScores), "#118ab2");
    html << "<h2>Where runs end (biome and tier)</h2>"
         << BarChart(Bars(summary.runEndsByBiomeTier), "#ef476f");
    html << "<h2>Causes of death</h2>" << BarChart(Bars(summary.causesOfDeath), "#f78c6b");
    html << "<h2>Coins and gems earned and spent</h2>"
         << BarChart(Bars(summary.balances), "#ffd166");
    html << "<h2>Advertisements watched</h2>" << BarChart(Bars(summary.adsWatched), "#8338ec");
    html << "<h2>Onboarding funnel</h2>";
    std::vector<std::pair<std::string, double>> funnel;
    // Copied in order, so the chart shows phases as they were first met.
    for (const auto& [phase, count] : summary.onboardingFunnel) {
        funnel.emplace_back(phase, count);
    }
    html << BarChart(funnel, "#3a86ff") << "</body></html>\n";
    return html.str();
}

std::string RenderTextSummary(const AnalyticsSummary& summary) {
    std::ostringstream text;
    text << "events read: " << summary.linesRead << " (" << summary.badLines
         << " bad lines skipped)\n"
         << "runs started: " << summary.runsStarted << ", ended: " << summary.runsEnded
         << ", best score: " << summary.bestScore << "\n";
    for (const auto& [key, amount] : summary.balances) {
        text << key << ": " << amount << "\n";
    }
    // The kinds are summed: 2 continues and 3 rerolls give 5.
    int ads = 0;
    for (const auto& [kind, count] : summary.adsWatched) {
        ads += count;
    }
    text << "ads watched: " << ads << "\n";
    return text.str();
}

}  // namespace tools
