// Runs the real executable the way tools and players do, and checks what it leaves behind.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace fs = std::filesystem;

namespace {

using game_process::Launch;
using game_process::LaunchWith;
using game_process::ReadJson;

class ProcessTest : public game_process::FolderTest {
protected:
    ProcessTest() : FolderTest("process") {}
};

// Exit code 2 and one line: the message names the problem and nothing else is printed. The
// arguments are the whole command line: a case without --headless is refused all the same.
void ExpectRefusedWithOneLine(const std::string& args) {
    const auto result = Launch(args, {.headless = false});
    EXPECT_EQ(result.exitCode, 2) << args << "\n" << result.output;
    // Launch merges stderr into stdout, so a stray warning on either stream would raise the count
    // above one.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << args << "\n"
                                                                               << result.output;
    EXPECT_TRUE(result.output.starts_with("tilerun: ")) << result.output;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps picture and sound bytes unchanged. A file that cannot be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Distinct colours in the picture: a blank or single-colour frame means nothing was drawn.
std::size_t DistinctColours(const std::string& pngPath, int& width, int& height) {
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so each pixel takes four bytes below;
    // `channels` receives the file's own count and is not used. An unreadable picture counts as 0
    // colours, which fails the callers' checks for more than 8.
    unsigned char* pixels = stbi_load(pngPath.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return 0;
    std::set<unsigned> colours;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + i * 4;
        // Packs the four bytes into one number, so opaque red (255, 0, 0, 255) becomes 0xFF0000FF.
        // Colours that differ only in alpha count as different.
        colours.insert(unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3]);
    }
    stbi_image_free(pixels);
    return colours.size();
}

}  // namespace

TEST_F(ProcessTest, BadCommandLinesExitWithTwoAndOneLine) {
    // The proc file system lets nobody create folders in it, so this case fails even when the
    // tests run as root.
    const std::string missingFolder = "/proc/tilerun-cannot-create/data";
    const std::string cases[] = {
        "--frobnicate",
        "--frames zero",
        "--headless --start-scene NoSuchScene",
        "--headless --data-dir " + missingFolder,
        "--headless --screenshot /nonexistent-folder/out.png",
        "--headless --input " + Path("missing-script.txt"),
    };
    for (const auto& args : cases) {
        ExpectRefusedWithOneLine(args);
    }
}

TEST_F(ProcessTest, BrokenInputScriptNamesTheLine) {
    // The first line is valid, so the reported number has to come from counting lines and not from
    // a fixed 1.
    std::ofstream(Path("script.txt")) << "0 key Space down\n1 key Jump down\n";
    auto result = Launch("--input " + Path("script.txt"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("line 2: unknown key 'Jump'"), std::string::npos) << result.output;
}

TEST_F(ProcessTest, ScriptTapsElementsByNameAndStopsAtAMissingOne) {
    // An element can be named by a path through its parents or by its bare name; this script uses
    // one of each.
    std::ofstream(Path("taps.txt")) << "10 tap Buttons/Play\n20 tap Shop\n";
    auto good = Launch("--frames 40 --start-scene WidgetGallery --input " + Path("taps.txt"));
    EXPECT_EQ(good.exitCode, 0) << good.output;

    std::ofstream(Path("bad.txt")) << "10 tap Buttons/Play\n30 tap ContinueButton\n";
    auto bad = Launch("--frames 60 --start-scene WidgetGallery --state-json " + Path("state.json") +
                      " --input " + Path("bad.txt"));
    // The script itself reads without error, since a name is looked up only when its frame comes.
    // The run therefore starts, fails at the second tap, and still writes the state file read
    // below.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("line 2: no interface element 'ContinueButton'"), std::string::npos)
        << bad.output;
    // The run stopped at the frame of the missing element.
    EXPECT_EQ(ReadJson(Path("state.json"))["frame"], 30);
}

// A press and a release in one frame (a fast finger, a slow phone frame) is a jump. The run
// is in Play well before frame 240 (the troll's intro takes about three seconds).
TEST_F(ProcessTest, ASameFrameTapOnJumpJumps) {
    // Both events carry frame 240, so checking only whether the pointer is down at the end of a
    // frame would miss the tap. Sixty frames remain for the jump to land.
    std::ofstream(Path("tap.txt")) << "240 pointer 65 580 down\n240 pointer 65 580 up\n";
    auto result = Launch("--frames 300 --seed 3 --start-scene Game --data-dir " + Path("data") +
                         " --input " + Path("tap.txt") + " --state-json " + Path("state.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto state = ReadJson(Path("state.json"));
    EXPECT_EQ(state["state"], "Play");
    // Exactly one: the press and the release together must not count as two jumps.
    EXPECT_EQ(state["step"], 1);
}

TEST_F(ProcessTest, TheCarelessBotPlaysAndTheStateCarriesHeartsAndHistory) {
    // Ten seconds of play at 1/60 s a frame, short enough with this seed that the bot is still in
    // its first run and unhurt.
    auto result = Launch(
        "--autoplay=careless --frames 600 --seed 3 --start-scene Game "
        "--data-dir " +
        Path("data") + " --state-json " + Path("state.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto state = ReadJson(Path("state.json"));
    EXPECT_GT(state["step"].get<int>(), 5);
    EXPECT_EQ(state["maxHealth"], 3);
    EXPECT_EQ(state["health"], 3);
    ASSERT_TRUE(state["history"].is_array());
    EXPECT_TRUE(state["history"].empty());
}

TEST_F(ProcessTest, TheCarelessBotEndsRunsBanksThemOnDiskAndStartsTheNext) {
    auto result =
        Launch("--autoplay=careless --seed 7 --frames 2500 --start-scene Game --data-dir " +
               Path("data") + " --state-json " + Path("state.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto state = ReadJson(Path("state.json"));
    const auto& history = state["history"];
    // Two runs ended: the first was left and the next one started.
    ASSERT_GE(history.size(), 2u) << state.dump();
    // The state file reports the record in memory and game.dat the one on disk; comparing them
    // shows that the ended runs were really written.
    const auto disk = ReadJson(Path("data/game.dat"));
    EXPECT_EQ(disk["highScore"], state["save"]["highScore"]);
    EXPECT_EQ(disk["totalCoins"], state["save"]["totalCoins"]);
    EXPECT_EQ(disk["totalGems"], state["save"]["totalGems"]);
    // A later run may have beaten the first one, so its score is only a lower bound for the best.
    EXPECT_GE(disk["highScore"].get<int>(), history[0]["score"].get<int>());
    EXPECT_GT(disk["highScore"].get<int>(), 0);
    EXPECT_GE(disk["totalCoins"].get<int>(), 0);
    EXPECT_TRUE(state.contains("continuesUsed"));
}

// Standing still, the troll ends the run near frame 450; the panel is open by 620.
TEST_F(ProcessTest, AContinueByAdvertisementRevivesAndAFailedOneGrantsNothing) {
    // The advertisement is given 330 frames, five and a half seconds, before its close button is
    // tapped; the last 50 frames let the revived run get back to play.
    std::ofstream(Path("fill.txt")) << "620 tap AdContinueButton\n950 tap TestAdCloseButton\n";
    auto filled = Launch(
        "--seed 7 --frames 1000 --start-scene Game --ads=fill "
        "--data-dir " +
        Path("fill") + " --input " + Path("fill.txt") + " --state-json " + Path("fill.json"));
    ASSERT_EQ(filled.exitCode, 0) << filled.output;
    auto state = ReadJson(Path("fill.json"));
    EXPECT_EQ(state["state"], "Play");
    EXPECT_EQ(state["continuesUsed"], 1);
    // The continue brings back all three hearts.
    EXPECT_EQ(state["health"], 3);

    // The failure popup is there to be dismissed: the script's tap on its button finds it.
    std::ofstream(Path("fail.txt"))
        << "620 tap AdContinueButton\n700 tap Popup/Container/Buttons/PrimaryButton\n";
    auto failed = Launch(
        "--seed 7 --frames 760 --start-scene Game --ads=fail "
        "--data-dir " +
        Path("fail") + " --input " + Path("fail.txt") + " --state-json " + Path("fail.json"));
    // A tap on a missing element ends the run with exit code 2, so success here also proves that
    // the popup opened.
    ASSERT_EQ(failed.exitCode, 0) << failed.output;
    state = ReadJson(Path("fail.json"));
    EXPECT_EQ(state["state"], "GameOver");
    // A failed advertisement does not use up the continue.
    EXPECT_EQ(state["continuesUsed"], 0);
    EXPECT_EQ(state["health"], 0);
}

TEST_F(ProcessTest, HeadlessRunWritesScreenshotAndState) {
    auto result = Launch("--frames 120 --seed 1 --data-dir " + Path("data") +
                         " --start-scene FallingCrates --screenshot " + Path("out.png") +
                         " --state-json " + Path("state.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int width = 0;
    int height = 0;
    EXPECT_GT(DistinctColours(Path("out.png"), width, height), 8u);
    // The picture size when no --screen is given.
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
    auto state = ReadJson(Path("state.json"));
    EXPECT_EQ(state["scene"], "FallingCrates");
    EXPECT_EQ(state["frame"], 120);
}

TEST_F(ProcessTest, SameSeedGivesTheSamePicture) {
    // The two runs share a data folder, so the second starts from whatever the first left there;
    // the picture must not depend on it.
    for (const char* name : {"a.png", "b.png"}) {
        auto result = Launch("--frames 240 --seed 9 --start-scene FallingCrates --data-dir " +
                             Path("data") + " --screenshot " + Path(name));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    // The files are compared byte by byte, which covers the encoding as well as the pixels.
    EXPECT_EQ(ReadFile(Path("a.png")), ReadFile(Path("b.png")));
}

TEST_F(ProcessTest, WindowOpensUnderVirtualDisplay) {
    // The shell's lookup returns non-zero when the program is absent, and the test is then skipped
    // and not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    // The variables turn off leak reports and replace the sound card with SDL's dummy driver. The
    // -a option makes xvfb-run pick a free display number, so tests running side by side do not
    // collide.
    const auto result =
        Launch("--frames 60 --mute --start-scene FallingCrates --data-dir " + Path("data") +
                   " --screenshot " + Path("window.png"),
               {.commandPrefix = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
                                 "xvfb-run -a -s '-screen 0 1280x1024x24'",
                .headless = false});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int width = 0;
    int height = 0;
    EXPECT_GT(DistinctColours(Path("window.png"), width, height), 8u);
}

TEST_F(ProcessTest, SameSeedGivesTheSameGeneratedTiles) {
    // Gives each run its own data folder and state file, and returns the tiles as text. The JSON
    // library keeps object keys sorted, so equal tiles give equal text.
    auto tilesOf = [&](const std::string& name, int seed) {
        auto result =
            Launch("--frames 600 --start-scene WorldWalk --seed " + std::to_string(seed) +
                   " --data-dir " + Path(name + "-data") + " --state-json " + Path(name + ".json"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadJson(Path(name + ".json"))["tiles"].dump();
    };
    const std::string first = tilesOf("a", 5);
    // A missing list would come out as the four letters of null, and two of those would be equal;
    // the length check rules that out before the comparison.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, tilesOf("b", 5));
    // Another seed must change the tiles, or the equality above would hold for a world that
    // ignores the seed.
    EXPECT_NE(first, tilesOf("c", 6));
}

TEST_F(ProcessTest, AutoplayedMinuteOfPlayRepeatsWhateverTheFrameRateAndScoresEveryStep) {
    // Returns the raw text of the state file, not the parsed document, because the stamps are
    // filtered out line by line.
    auto play = [&](const std::string& name) {
        auto result = Launch("--autoplay --seed 7 --frames 3000 --start-scene Game --data-dir " +
                             Path(name + "-data") + " --state-json " + Path(name + ".json"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadFile(Path(name + ".json"));
    };
    // The save record's launch stamps follow the wall clock; everything else must repeat.
    auto withoutLaunchStamps = [](const std::string& text) {
        std::istringstream lines(text);
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            // Drops the lines whose key ends in LaunchDate. This relies on the state file putting
            // each field on a line of its own; in a single-line document one match would drop
            // everything.
            if (line.find("LaunchDate\"") == std::string::npos)
                kept += line + "\n";
        }
        return kept;
    };
    const std::string first = play("a");
    auto state = nlohmann::json::parse(first);
    EXPECT_EQ(state["state"], "Play");
    // 3000 frames are 50 seconds of play, so 40 steps is less than one a second.
    EXPECT_GE(state["step"].get<int>(), 40);
    // Steps inside a safe zone score nothing, so the two numbers are equal only while the run has
    // not gone through one.
    EXPECT_EQ(state["score"], state["step"]);
    // The battery saver holds windows and pages to 30 frames a second; a headless frame is
    // 1/60 s all the same, so the run is the very same.
    fs::create_directories(Path("b-data"));
    // The preferences must be in the data folder before the launch, which is why the folder is
    // made here and not left to the game.
    std::ofstream(Path("b-data") + "/prefs.json") << R"({"FrameRate":30})";
    EXPECT_EQ(withoutLaunchStamps(first), withoutLaunchStamps(play("b")));
}

// The loudest sample of a float WAV file the game recorded; -1 when it cannot be read.
float PeakOfRecording(const std::string& path) {
    const std::string bytes = ReadFile(path);
    // A WAV file starts with 12 bytes: RIFF, a length and WAVE. The chunks follow, each with a
    // four-letter name, a four-byte length and its data.
    std::size_t at = 12;
    // Eight bytes must remain for a chunk's name and length. An empty or missing file never enters
    // the loop and gives -1.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        // Copied because the position need not be aligned for a 32-bit read. The file stores the
        // length lowest byte first, so this expects a machine with the same byte order.
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            float peak = 0.0f;
            // Stops at the chunk's declared end or the end of the file, whichever comes first, so
            // a cut-off recording is measured up to its last whole sample. With the chunk at 36
            // and a size of 8, the samples at 44 and 48 are read.
            for (std::size_t i = at + 8; i + 4 <= at + 8 + size && i + 4 <= bytes.size(); i += 4) {
                float sample = 0.0f;
                std::memcpy(&sample, bytes.data() + i, 4);
                peak = std::max(peak, std::abs(sample));
            }
            return peak;
        }
        // Moves past the name, the length and the data: a 16-byte chunk at 12 leads to the next
        // one at 36.
        at += 8 + size;
    }
    return -1.0f;
}

TEST_F(ProcessTest, ARunIsHeardAndTheStoredSwitchesSilenceIt) {
    // Records one bot run to a WAV file and returns the audio part of its state. `name` is also
    // the data folder, so preferences put there beforehand apply to the run.
    auto record = [&](const std::string& name) {
        auto result = Launch(
            "--autoplay --seed 7 --frames 1200 --start-scene Game "
            "--data-dir " +
            Path(name) + " --audio-out " + Path(name + ".wav") + " --state-json " +
            Path(name + ".json"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadJson(Path(name + ".json"))["audio"];
    };
    const auto heard = record("on");
    EXPECT_EQ(heard["music"], "music_jungle");
    // Twenty seconds of play, so more than ten jump sounds are expected.
    EXPECT_GT(heard["played"]["PlayerJump"].get<int>(), 10);
    EXPECT_GT(PeakOfRecording(Path("on.wav")), 0.05f);

    fs::create_directories(Path("off"));
    // Written before the second run into the folder that run uses for its data, with all three
    // volumes at zero.
    std::ofstream(Path("off") + "/prefs.json")
        << R"({"MusicVolume":0,"EffectsVolume":0,"EnvironmentVolume":0,"ButtonLayoutDirection":0})";
    const auto silent = record("off");
    EXPECT_EQ(silent["music"], "");
    // Every sample must be exactly zero. A recording that is missing would give -1 and fail, so
    // silence is not confused with no file.
    EXPECT_EQ(PeakOfRecording(Path("off.wav")), 0.0f);
}

TEST_F(ProcessTest, TheMenuPlaysItsTrack) {
    auto result = Launch("--frames 120 --start-scene Menu --data-dir " + Path("data") +
                         " --state-json " + Path("menu.json"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadJson(Path("menu.json"))["audio"]["music"], "menu");
}

// A tall phone sees more of the world in a taller framebuffer; the run itself is the same.
TEST_F(ProcessTest, TallScreenDrawsATallerFrameOfTheSameRun) {
    // Plays the same seed on the given screen and returns the state as text. `screen` goes into
    // the command line as it is, so an empty one keeps the default size.
    auto play = [&](const std::string& name, const std::string& screen) {
        auto result = Launch("--autoplay --seed 7 --frames 900 --start-scene Game " + screen +
                             " --data-dir " + Path(name + "-data") + " --state-json " +
                             Path(name + ".json") + " --screenshot " + Path(name + ".png"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        auto state = ReadJson(Path(name + ".json"));
        // The save record holds launch stamps from the wall clock, which would differ between two
        // otherwise equal runs.
        state.erase("save");
        return state.dump();
    };
    const std::string phone = play("phone", "");
    // The state may hold nothing that depends on the screen's size, or this comparison would fail.
    EXPECT_EQ(phone, play("tall", "--screen 1080x2340"));
    int width = 0;
    int height = 0;
    EXPECT_GT(DistinctColours(Path("tall.png"), width, height), 8u);
    EXPECT_EQ(width, 360);
    // The width stays at 360 and the height follows the screen's shape: 2340 * 360 / 1080 = 780.
    EXPECT_EQ(height, 780);
    // Called for the picture's size alone; the number of colours is not needed here.
    DistinctColours(Path("phone.png"), width, height);
    EXPECT_EQ(height, 640);
}

TEST_F(ProcessTest, FrameStatsListEveryFrameAndSummariseThem) {
    auto result = Launch("--frames 90 --seed 1 --start-scene FallingCrates --data-dir " +
                         Path("data") + " --frame-stats " + Path("frames.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto stats = ReadJson(Path("frames.json"));
    ASSERT_EQ(stats["frames"].size(), 90u);
    EXPECT_EQ(stats["summary"]["frames"], 90);
    for (const char* part : {"update", "render", "present", "frame"}) {
        const auto& spread = stats["summary"][part];
        // Timings vary from machine to machine, so only their order is checked: the median cannot
        // exceed the 99th percentile, nor that the worst frame.
        EXPECT_LE(spread["median"].get<double>(), spread["p99"].get<double>()) << part;
        EXPECT_LE(spread["p99"].get<double>(), spread["worst"].get<double>()) << part;
    }
    // Headless shows nothing: every present is free, and something was drawn every frame.
    EXPECT_EQ(stats["summary"]["present"]["worst"], 0.0);
    // One frame with a measurable drawing time is enough for this to hold.
    EXPECT_GT(stats["summary"]["render"]["worst"].get<double>(), 0.0);
    // How many frames ran over depends on the machine's speed, so just the kind of value is
    // checked.
    EXPECT_TRUE(stats["summary"]["over16_7ms"].is_number_integer());
}

TEST_F(ProcessTest, FrameStatsCountTheFramesThatLeftThePictureAsItWas) {
    // Two hundred frames of a run, then the pause screen: nothing moves behind it.
    std::ofstream(Path("pause.txt")) << "200 tap Pause\n";
    // Of the 400 frames, 200 come before the tap and 200 from it onwards, which is where the two
    // bounds below come from.
    auto result = Launch("--frames 400 --seed 7 --start-scene Game --data-dir " + Path("data") +
                         " --input " + Path("pause.txt") + " --frame-stats " + Path("frames.json"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto stats = ReadJson(Path("frames.json"));
    const int unchanged = stats["summary"]["unchanged"].get<int>();
    // Leaves 50 of the last 200 frames for the pause screen to appear and settle.
    EXPECT_GE(unchanged, 150) << "the paused frames";
    // The pause screen has to change the picture at least once as it opens, so even a perfect
    // pause stays below 200.
    EXPECT_LE(unchanged, 199) << "a running world changes every frame";
}

TEST_F(ProcessTest, HeadlessRunWithoutDataFolderCleansUpItsOwn) {
    // The run makes its folder under TMPDIR; point that at this test's folder to watch it.
    const std::string tmp = Path("tmp");
    fs::create_directories(tmp);
    // The state file goes beside the watched folder and not into it, so it does not spoil the
    // check for emptiness.
    auto result = Launch("--frames 30 --state-json " + Path("state.json"),
                         {.commandPrefix = "TMPDIR=" + tmp});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Whatever the run made in there must be gone by the time the process has ended.
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(ProcessTest, UnusableSeedsInputsAndOutputPathsAreRefusedWithOneLine) {
    // Opening a named pipe waits for someone at the other end, so a game that simply opened this
    // path would hang where a refusal is expected.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_directories(Path("a-folder"));
    // The second seed is 2 to the power 64, one above the largest unsigned 64-bit number, and
    // 12abc starts with valid digits, so the whole word has to be checked. The paths exist but are
    // pipes, a folder or a device, so testing for existence is not enough to refuse them.
    const std::string cases[] = {
        "--headless --seed -1",
        "--headless --seed 18446744073709551616",
        "--headless --seed 1000000000000000000000000",
        "--headless --seed 12abc",
        "--headless --input " + Path("fifo"),
        "--headless --input " + Path("a-folder"),
        "--headless --state-json /dev/null",
        "--headless --state-json " + Path("fifo"),
        "--headless --screenshot " + Path("a-folder"),
        "--headless --audio-out " + Path("fifo"),
    };
    for (const auto& args : cases) {
        ExpectRefusedWithOneLine(args);
    }
    // The top seed itself is fine.
    auto result = Launch("--frames 2 --seed 18446744073709551615 --data-dir " + Path("data") +
                         " --start-scene FallingCrates");
    // 18446744073709551615 is the largest unsigned 64-bit number, one below the second seed
    // refused above.
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ProcessTest, BrokenAssetsStopTheStartListingEveryProblem) {
    // The damage is done to a copy in the test's folder, so the source assets stay intact for the
    // other tests.
    const std::string assets = Path("assets");
    fs::copy(std::string(TILERUN_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    // The text ends where a value should follow, so the file cannot be parsed at all and the
    // message names "(file)" in place of a field.
    std::ofstream(assets + "/sounds/jump.json") << "{\"wave\":";
    {
        // The file is read in full before the stream opens it again, because opening it for
        // writing empties it.
        std::string items = ReadFile(assets + "/items/items.json");
        // The text replaced is 11 characters long, and so is the misspelt one. If the price is no
        // longer in the file, find returns npos and replace throws, so the test fails here and
        // does not go on with intact items.
        items.replace(items.find("\"cost\": 250"), 11, "\"cots\": 250");
        std::ofstream(assets + "/items/items.json") << items;
    }
    auto result =
        Launch("--frames 5 --start-scene Game --data-dir " + Path("data") + " --assets " + assets);
    // Both broken files must be reported by this one launch: a start that stopped at the first
    // problem would fail one of the two searches below.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("tilerun: " + assets + "/sounds/jump.json: (file): "),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("tilerun: " + assets +
                                 "/items/items.json: items[1].cots: unknown field"),
              std::string::npos)
        << result.output;
    // Nothing ran: no save was made.
    EXPECT_FALSE(fs::exists(Path("data") + "/game.dat"));

    // A folder that does not exist is refused with the same exit code as broken contents.
    auto missing = Launch("--frames 5 --assets " + Path("no-assets"));
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

TEST_F(ProcessTest, AnIntactCopyOfTheAssetsPlaysFromAnotherFolder) {
    const std::string assets = Path("copy/assets");
    // The recursive copy makes the target folder but not its parent, so the parent has to exist
    // first.
    fs::create_directories(Path("copy"));
    fs::copy(std::string(TILERUN_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    auto result = Launch("--frames 60 --start-scene Game --autoplay --data-dir " + Path("data") +
                         " --assets " + assets + " --state-json " + Path("state.json"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadJson(Path("state.json"))["scene"], "Game");
}

TEST_F(ProcessTest, BrokenSavesAndPreferencesNeverStopTheGameNorLoseTheFile) {
    // Every bracket is closed, so this is well-formed JSON; the depth is the trouble, as a reader
    // that calls itself for each level could run out of stack.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const struct {
        const char* name;
        // Puts the broken files into the data folder, which already exists when this is called.
        std::function<void(const std::string& data)> make;
        // The expected saveNotice. It also selects the file checks below: false for the case whose
        // files are moved aside, true for the one where the save's place stays blocked.
        bool notice;
    } cases[] = {
        {"50,000 levels deep",
         [&](const std::string& data) {
             std::ofstream(data + "/game.dat") << R"({"highScore":1,"x":)" << deep << "}";
             std::ofstream(data + "/prefs.json") << R"({"MusicVolume":1,"x":)" << deep << "}";
         },
         false},
        {"a folder in place of the save",
         [](const std::string& data) { fs::create_directories(data + "/game.dat"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the case's index, giving data-0 and data-1.
        // It works because `c` is a reference into the array and not a copy.
        const std::string data = Path(std::string("data-") + std::to_string(&c - cases));
        fs::create_directories(data);
        c.make(data);
        auto result = Launch("--autoplay --frames 300 --start-scene Game --data-dir " + data +
                             " --state-json " + Path("state.json"));
        // A broken save must not stop the start, so the exit code is 0 in both cases.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        auto state = ReadJson(Path("state.json"));
        EXPECT_EQ(state["scene"], "Game");
        EXPECT_EQ(state["saveNotice"], c.notice);
        // Counts the files renamed with a .corrupt- mark; each comparison adds 0 or 1.
        std::size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(data))
            aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        // In the first case both game.dat and prefs.json are unreadable, which makes two. The
        // folder of the second case is not renamed, so there are none.
        EXPECT_EQ(aside, c.notice ? 0u : 2u);
        if (c.notice) {
            // The folder is still where the test put it: the game neither removed nor replaced it.
            EXPECT_TRUE(fs::is_directory(data + "/game.dat"));
        }
    }
}

TEST_F(ProcessTest, WithoutADisplayTheWindowedGameSaysSoAndStops) {
    // Clearing SDL_VIDEODRIVER keeps a driver set in the tester's environment from standing in for
    // a display. The timeout ends a game that hangs, with an exit code of 124 and not the 2
    // expected below.
    auto result =
        Launch("--frames 30 --data-dir " + Path("data"),
               {.commandPrefix = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                .headless = false});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    // The whole output is compared, so an extra line from a library would fail the test too.
    EXPECT_EQ(result.output,
              "tilerun: no display found (DISPLAY and WAYLAND_DISPLAY are unset or unusable); "
              "use --headless to run without a window\n");
}

TEST_F(ProcessTest, WithoutASoundCardOneLineSaysTheGamePlaysSilent) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    // No ALSA card: the sound library finds nothing to open, as on a machine without one.
    auto result = Launch("--frames 20 --start-scene FallingCrates --data-dir " + Path("data"),
                         {.commandPrefix = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa "
                                           "ALSA_CONFIG_PATH=/nonexistent timeout 60 xvfb-run -a",
                          .headless = false});
    // A missing sound card is reported but does not stop the run, unlike a missing display.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("tilerun: no audio device: playing without sound\n"),
              std::string::npos)
        << result.output;
    // The sound library prints its own errors with this prefix, and Launch would catch them from
    // stderr; the player is to see just the game's line.
    EXPECT_EQ(result.output.find("ALSA lib"), std::string::npos) << result.output;
}
