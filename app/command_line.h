#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Everything the command line can ask of a run. Empty strings mean "not given".
struct Options {
    bool headless = false;
    /// Stop after this many frames; -1 runs until the window closes (headless default: 600).
    int frames = -1;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    /// The folder of authored records; "" for the default (see DefaultAssetFolder).
    std::string assetsDir;
    std::string startScene;
    std::string inputFile;
    std::string screenshotPath;
    std::string stateJsonPath;
    std::string audioOutPath;
    bool mute = false;
    /// Every frame advances by 1/60 s in a window or browser too, as headless runs do.
    bool fixedStep = false;
    /// What the local analytics service's dependency check reports: "ok" or "fail".
    std::string analyticsCheck = "ok";
    /// A bot presses the buttons: jumps on, strikes what stands on the next tile, guards.
    bool autoplay = false;
    /// With --autoplay=careless the bot only jumps: it never attacks or guards.
    bool autoplayCareless = false;
    /// How the local advertisement provider answers: "fill", "nofill", "fail" or "slow".
    std::string ads = "fill";
    /// Print the scenes that --start-scene accepts, one a line, and stop.
    bool listScenes = false;
    /// The screen to fit, in its pixels (--screen WxH); 0 x 0 keeps the 1080 x 1920 phone.
    int screenWidth = 0;
    int screenHeight = 0;
    /// Per-frame times (update, render, present) and their summary go here at the end as JSON
    /// ("" for none).
    std::string frameStatsPath;
};

struct ParseResult {
    std::optional<Options> options;
    /// Set when the run should stop at once: the text to print and the exit code (0 for --help).
    std::string message;
    int exitCode = 0;
};

/// Parses argv. Unknown flags and bad values give a one-line message and exit code 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace app
