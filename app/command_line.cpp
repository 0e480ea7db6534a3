/*
 * Turns the argument list into an Options value, or into a message and an exit code when the run
 * should stop at once. CLI11 does most of the parsing and applies the per-option checks. Seed
 * text, script path and empty names are judged afterwards, because those checks need to know
 * whether the option was given at all. The helpers that return a string use an empty one for
 * success, and ParseCommandLine puts the program name in front of the others.
 */
#include "app/command_line.h"

#include <sys/stat.h>
#include <CLI/CLI.hpp>
#include <charconv>

#include <charconv>
#include <string_view>

namespace app {
namespace {

// "WxH" with whole numbers from 1 to 100000.
bool ParseScreen(const std::string& text, int& width, int& height) {
    // Splits at the first 'x' only: "360x640" gives 360 and 640, while "1x2x3" fails because its
    // second part, "2x3", is not a whole number.
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    // Writes to out only on success. When the height is bad the width may already be set, so
    // callers must not use either number after a false return.
    const auto number = [](std::string_view part, int& out) {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character it can't use, so the end check is what
        // refuses "640px".
        if (part.empty() || error != std::errc{} || end != part.data() + part.size() || value < 1 ||
            value > 100000)
            return false;
        out = value;
        return true;
    };
    const std::string_view view(text);
    // For "360x" the second substr starts exactly at the end of the text, which is allowed and
    // gives an empty part that is then refused.
    return number(view.substr(0, cross), width) && number(view.substr(cross + 1), height);
}

// CLI11 messages can span lines; a caller's log or a test reads one line.
std::string FirstLine(const std::string& text) {
    const auto end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// Only plain decimal digits: strtoull would turn "-1" into 2^64-1 and a huge value into the top.
std::string ReadSeed(const std::string& value, std::optional<std::uint64_t>& seed) {
    std::uint64_t number = 0;
    const char* end = value.data() + value.size();
    const auto [last, error] = std::from_chars(value.data(), end, number);
    // A number past the range, such as 18446744073709551616, comes back as an error code, not a
    // wrapped value. The seed is left unset on each failure.
    if (value.empty() || value[0] == '+' || value[0] == '-' || error != std::errc{} ||
        last != end) {
        return "--seed: expected a whole number from 0 to 18446744073709551615, got '" + value +
               "'";
    }
    seed = number;
    return {};
}

// An input script is read whole before the first frame: a FIFO or a device would block the
// start (or never end), so only a regular file is taken.
std::string CheckScriptFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) {
        return "--input: no such file '" + path + "'";
    }
    if (!S_ISREG(info.st_mode)) {
        return "--input: '" + path + "' is not a regular file";
    }
    return {};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    CLI::App cli{"tilerun: a side-scrolling tile jumper", args.empty() ? "tilerun" : args[0]};
    cli.allow_windows_style_options(false);

    cli.add_flag("--headless", options.headless, "Run without a window or sound, 1/60 s per frame");
    // The check runs on the raw text before conversion. As it refuses values below 1, the default
    // of -1 can only mean that no limit was given.
    cli.add_option("--frames", options.frames, "Stop after N frames")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                int frames = 0;
                if (!CLI::detail::lexical_cast(value, frames) || frames < 1) {
                    return "expected a whole number of frames above 0, got '" + value + "'";
                }
                return {};
            },
            "FRAMES"));
    // Bound as text so that ReadSeed, not CLI11's own number conversion, decides what counts as a
    // valid seed.
    std::string seedText;
    cli.add_option("--seed", seedText, "Seed every random draw so that runs repeat (0 to 2^64-1)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences");
    cli.add_option("--assets", options.assetsDir,
                   "Folder of the authored records (default: the one this build knows)");
    cli.add_option("--start-scene", options.startScene, "Scene to open first");
    cli.add_option("--input", options.inputFile, "Replay a scripted list of input events");
    cli.add_option("--screenshot", options.screenshotPath, "Write the last frame as a PNG");
    cli.add_option("--state-json", options.stateJsonPath, "Write the final game state as JSON");
    cli.add_option("--audio-out", options.audioOutPath, "Headless: write the mixed sound as WAV");
    cli.add_flag("--mute", options.mute, "Open no audio device");
    cli.add_flag("--fixed-step", options.fixedStep,
                 "Advance every frame by 1/60 s, as headless runs do, so a seed repeats anywhere");
    cli.add_option("--analytics-check", options.analyticsCheck,
                   "Outcome of the local analytics service's start-up check (ok or fail)")
        ->check(CLI::IsMember({"ok", "fail"}));
    // A bare --autoplay stores "full" and --autoplay=careless stores "careless"; the text stays
    // empty when the flag is absent.
    std::string autoplayMode;
    cli.add_flag("--autoplay{full}", autoplayMode,
                 "Let a bot play the run; =careless: it only jumps, never attacks or guards")
        ->check(CLI::IsMember({"full", "careless"}));
    cli.add_option("--ads", options.ads,
                   "Local test advertisements: fill (default), nofill, fail (every show fails) "
                   "or slow")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "slow"}));
    cli.add_flag("--list-scenes", options.listScenes, "Print the scene names and stop");
    cli.add_option_function<std::string>(
           "--screen",
           [&options](const std::string& value) {
               // The result can be ignored because the validator below runs first and has already
               // accepted this value with the same function.
               ParseScreen(value, options.screenWidth, options.screenHeight);
           },
           "Fit this screen (WxH pixels): 360 wide, 640 to 800 high")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                int width = 0;
                int height = 0;
                if (!ParseScreen(value, width, height))
                    return "expected WIDTHxHEIGHT in pixels (1 to 100000), got '" + value + "'";
                return {};
            },
            "WxH"));
    cli.add_option("--frame-stats", options.frameStatsPath,
                   "Write per-frame times (update, render, present) and their summary as JSON");

    // CLI11 takes this vector in reverse and reads from its back. {"tilerun", "--seed", "7"}
    // becomes {"7", "--seed", "tilerun"}, and pop_back then drops the program name.
    std::vector<std::string> rest(args.rbegin(), args.rend());
    if (!rest.empty())
        rest.pop_back();
    try {
        cli.parse(rest);
    } catch (const CLI::CallForHelp&) {
        return {.message = cli.help(), .exitCode = 0};
    } catch (const CLI::ParseError& error) {
        return {.message = "tilerun: " + FirstLine(error.what()), .exitCode = 2};
    }
    options.autoplay = !autoplayMode.empty();
    options.autoplayCareless = autoplayMode == "careless";
    // An empty string normally means "not given", so the count is what tells an explicitly empty
    // name from an absent option.
    if (options.startScene.empty() && cli.count("--start-scene") > 0) {
        return {.message = "tilerun: --start-scene needs a scene name", .exitCode = 2};
    }
    if (cli.count("--seed") > 0) {
        if (std::string problem = ReadSeed(seedText, options.seed); !problem.empty()) {
            return {.message = "tilerun: " + problem, .exitCode = 2};
        }
    }
    if (cli.count("--input") > 0) {
        if (std::string problem = CheckScriptFile(options.inputFile); !problem.empty()) {
            return {.message = "tilerun: " + problem, .exitCode = 2};
        }
    }
    if (options.assetsDir.empty() && cli.count("--assets") > 0) {
        return {.message = "tilerun: --assets needs a folder", .exitCode = 2};
    }
    // Filled options are the signal to go on: main prints the message and exits whenever they are
    // absent.
    return {.options = options};
}

}  // namespace app
