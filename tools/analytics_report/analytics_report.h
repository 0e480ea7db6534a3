#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tools {

/// What a play test's event files say, gathered for the report.
struct AnalyticsSummary {
    int linesRead = 0;
    /// Lines that were not a whole event (cut short, not JSON, missing fields): skipped.
    int badLines = 0;
    int runsStarted = 0;
    int runsEnded = 0;
    std::map<std::string, int> runsPerDay;
    std::vector<std::int64_t> finalScores;
    /// Where runs ended: "jungle1" and so on.
    std::map<std::string, int> runEndsByBiomeTier;
    /// What dealt the last hit before each game over: "enemy", "projectile", "trap", "troll", or
    /// "fall" when nothing hit.
    std::map<std::string, int> causesOfDeath;
    /// "coin earned", "coin spent", "gem earned", "gem spent" → amount.
    std::map<std::string, std::int64_t> balances;
    /// Advertisements watched, by what paid for them ("continue", "reroll", "shop banner").
    std::map<std::string, int> adsWatched;
    /// Onboarding phases reached, in the order first seen.
    std::vector<std::pair<std::string, int>> onboardingFunnel;
    std::int64_t bestScore = 0;
};

/// Reads every "primary*.jsonl" of `analyticsFolder` (older rotated files first). Missing files
/// give an empty summary.
AnalyticsSummary SummarizeEvents(const std::filesystem::path& analyticsFolder);

/// One self-contained HTML page with the plots drawn as inline SVG.
std::string RenderHtmlReport(const AnalyticsSummary& summary);

/// A few lines for the terminal.
std::string RenderTextSummary(const AnalyticsSummary& summary);

}  // namespace tools
