/*
 * Calls ParseCommandLine directly with argument lists and checks the three outcomes a caller can
 * meet: filled options, a refusal with exit code 2, and help with exit code 0. Each list begins
 * with the program name, as argv does. The tests share no state, so their order does not matter.
 * The checks on the message hold it to one prefixed line, the same form the process tests look for
 * in the real output.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
    // Bare switches, flags that take the next argument and the --ads=slow form are mixed here, so
    // a flag that consumed one argument too many or too few would upset the ones behind it.
    auto result = ParseCommandLine(
        {"tilerun",    "--headless",   "--frames",      "120",    "--seed",     "7",
         "--data-dir", "/tmp/d",       "--start-scene", "Game",   "--autoplay", "--screenshot",
         "out.png",    "--state-json", "s.json",        "--mute", "--ads=slow", "--screen",
         "1170x2532",  "--fixed-step", "--frame-stats", "f.json"});
    ASSERT_TRUE(result.options) << result.message;
    const auto& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.startScene, "Game");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.stateJsonPath, "s.json");
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.ads, "slow");
    // Without the flag the value is "fill", so the "slow" above can only have come from the
    // command line.
    EXPECT_EQ(ParseCommandLine({"tilerun"}).options->ads, "fill");
    EXPECT_EQ(o.screenWidth, 1170);
    EXPECT_EQ(o.screenHeight, 2532);
    EXPECT_EQ(o.frameStatsPath, "f.json");
    EXPECT_FALSE(o.autoplayCareless);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_FALSE(ParseCommandLine({"tilerun"}).options->fixedStep);
}

TEST(CommandLineTest, TheCarelessBotOnlyJumps) {
    const struct {
        const char* flag;
        bool parses;
        bool careless;
    } cases[] = {{"--autoplay=careless", true, true},
                 {"--autoplay=full", true, false},
                 {"--autoplay=reckless", false, false}};
    for (const auto& c : cases) {
        const auto result = ParseCommandLine({"tilerun", c.flag});
        // This has to be an ASSERT: a refused command line leaves options empty, and the checks
        // below dereference it.
        ASSERT_EQ(result.options.has_value(), c.parses) << c.flag << ": " << result.message;
        if (c.parses) {
            EXPECT_TRUE(result.options->autoplay) << c.flag;
            EXPECT_EQ(result.options->autoplayCareless, c.careless) << c.flag;
        } else {
            EXPECT_EQ(result.exitCode, 2);
        }
    }
}

TEST(CommandLineTest, BadFlagsGiveOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"tilerun", "--frobnicate"},
        {"tilerun", "--frames", "ten"},
        {"tilerun", "--frames", "-3"},
        {"tilerun", "--frames"},
        {"tilerun", "--seed", "x"},
        {"tilerun", "--input", "/nonexistent/script.txt"},
        {"tilerun", "--start-scene", ""},
        {"tilerun", "stray"},
        {"tilerun", "--ads", "sometimes"},
        {"tilerun", "--screen", "1080"},
        {"tilerun", "--screen", "0x1920"},
        {"tilerun", "--screen", "x1920"},
        {"tilerun", "--screen", "1080x1920x3"},
        {"tilerun", "--screen", "-1080x1920"},
        {"tilerun", "--screen", "1080x999999"},
    };
    // The last argument labels a failing case, as it is the part that differs between cases of the
    // same flag.
    for (const auto& args : cases) {
        auto result = ParseCommandLine(args);
        EXPECT_FALSE(result.options) << args.back();
        EXPECT_EQ(result.exitCode, 2) << args.back();
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
        EXPECT_TRUE(result.message.starts_with("tilerun: ")) << result.message;
    }
}

TEST(CommandLineTest, HelpStopsWithExitCodeZero) {
    auto result = ParseCommandLine({"tilerun", "--help"});
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.message.find("--headless"), std::string::npos);
}
