/*
 * Checks the path from JSON records to playable clips. ParseSoundEffect and ParseMusicTrack turn
 * text into a definition or an error that names file and field, RenderSoundEffect and
 * RenderMusicTrack turn a definition into samples, and AudioClipLibrary loads whole folders and
 * hands out clips by name. A parse result tests true when it holds a value, so the tests assert
 * that before they read value. Bad records stand in tables with the expected field and a fragment
 * of the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform {
namespace {

TEST(ParseSoundEffect, ReportsFileAndFieldOfBadRecords) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // Each record is wrong in one respect, so the reported field cannot come from a second fault.
    // An envelope of zero length is reported on sustain, although all three of its parts are zero.
    // The empty field in the last two rows means that the document as a whole is at fault, not one
    // entry in it.
    const Case cases[] = {
        {R"({"wave": "square"})", "frequency", "missing"},
        {R"({"frequency": "loud"})", "frequency", "must be a number"},
        {R"({"frequency": 5})", "frequency", "from 20 to 20000"},
        {R"({"frequency": 440, "wave": "sqare"})", "wave", "unknown wave 'sqare'"},
        {R"({"frequency": 440, "wave": 3})", "wave", "must be a string"},
        {R"({"frequency": 440, "atack": 0.1})", "atack", "unknown field"},
        {R"({"frequency": 440, "attack": -1})", "attack", "from 0 to 10"},
        {R"({"frequency": 440, "duty": 1.5})", "duty", "from 0.01 to 0.99"},
        {R"({"frequency": 440, "volume": 2})", "volume", "from 0 to 1"},
        {R"({"frequency": 440, "seed": 1.5})", "seed", "whole number"},
        {R"({"frequency": 440, "attack": 0, "sustain": 0, "decay": 0})", "sustain", "more than 0"},
        {R"({"frequency": 440,)", "", "not valid JSON"},
        {R"([440])", "", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        const auto result = ParseSoundEffect(c.json, "assets/sounds/test.json");
        ASSERT_FALSE(result) << c.json;
        EXPECT_EQ(result.error.file, "assets/sounds/test.json") << c.json;
        EXPECT_EQ(result.error.field, c.field) << c.json;
        // Looks for a fragment anywhere in the message, so the wording around it is free to
        // change.
        EXPECT_NE(result.error.message.find(c.message), std::string::npos)
            << c.json << " gave: " << result.error.ToString();
    }
}

TEST(ParseSoundEffect, ErrorTextNamesFileAndField) {
    const auto result = ParseSoundEffect(R"({"frequency": 440, "wave": "bell"})", "jump.json");
    // rfind with a start position of 0 can match only at the beginning, which makes this a prefix
    // check: more text may follow.
    EXPECT_EQ(result.error.ToString().rfind("jump.json: field 'wave': unknown wave 'bell'", 0), 0u)
        << result.error.ToString();
}

TEST(ParseSoundEffect, DefaultsAndValues) {
    const auto result = ParseSoundEffect(
        R"({"wave": "noise", "frequency": 300, "attack": 0.02, "sustain": 0.1, "decay": 0.2,
            "slide": -1.5, "vibratoDepth": 2, "vibratoSpeed": 8, "volume": 0.5, "seed": 9})",
        "x.json");
    ASSERT_TRUE(result) << result.error.ToString();
    EXPECT_EQ(result.value->tone.wave, SynthWave::Noise);
    EXPECT_FLOAT_EQ(result.value->frequency, 300.0f);
    EXPECT_FLOAT_EQ(result.value->tone.slide, -1.5f);
    EXPECT_EQ(result.value->tone.seed, 9u);
    EXPECT_FLOAT_EQ(result.value->tone.duty, 0.5f);  // default
}

TEST(RenderSoundEffect, LastsItsEnvelopeAndStaysInRange) {
    for (const char* wave : {"square", "saw", "sine", "triangle", "noise"}) {
        // Attack, sustain and decay add up to 0.01 + 0.05 + 0.04 = 0.1 s, or 4800 frames at 48000
        // a second. The volume of 0.8 sets the bounds checked below.
        const std::string json = std::string(R"({"frequency": 440, "attack": 0.01, "sustain": 0.05,
            "decay": 0.04, "volume": 0.8, "wave": ")") +
                                 wave + "\"}";
        const auto def = ParseSoundEffect(json, "x.json");
        ASSERT_TRUE(def) << def.error.ToString();
        const AudioClip clip = RenderSoundEffect(*def.value, "x");
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_EQ(clip.frames(), 4800) << wave;  // 0.1 s
        const auto samples = clip.samples();
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_GE(*low, -0.8f) << wave;
        EXPECT_LE(*high, 0.8f) << wave;
        EXPECT_GT(*high, 0.5f) << wave;                      // it is not silent
        EXPECT_EQ(samples[0], 0.0f) << wave;                 // attack starts from silence
        EXPECT_LT(std::abs(samples.back()), 0.01f) << wave;  // decay ends near silence
    }
}

TEST(RenderSoundEffect, SameRecordSameSamples) {
    const auto def =
        ParseSoundEffect(R"({"frequency": 700, "wave": "noise", "seed": 4})", "x.json");
    ASSERT_TRUE(def);
    // Noise with a seed in its record must come out the same on each render, sample for sample,
    // and the differing clip names must not affect it.
    const AudioClip a = RenderSoundEffect(*def.value, "a");
    const AudioClip b = RenderSoundEffect(*def.value, "b");
    ASSERT_EQ(a.frames(), b.frames());
    EXPECT_TRUE(std::equal(a.samples().begin(), a.samples().end(), b.samples().begin()));
}

TEST(RenderSoundEffect, SquareWaveHasItsFrequency) {
    // Without attack or decay, and with a sustain of one second, the number of rising edges in the
    // clip equals the frequency.
    const auto def = ParseSoundEffect(
        R"({"frequency": 480, "wave": "square", "attack": 0, "sustain": 1, "decay": 0})", "x.json");
    ASSERT_TRUE(def);
    const AudioClip clip = RenderSoundEffect(*def.value, "x");
    int rises = 0;
    const auto s = clip.samples();
    for (std::size_t i = 1; i < s.size(); ++i)
        rises += (s[i - 1] < 0 && s[i] > 0) ? 1 : 0;
    // A rise at the very start has no sample before it to compare with, so the count may be off by
    // one.
    EXPECT_NEAR(rises, 480, 1);
}

TEST(ParseNoteName, Table) {
    struct Case {
        const char* name;
        int midi;
    };
    // C0 is 12 and each octave adds 12, so C4 is 12 + 48 = 60 and G8 is 12 + 96 + 7 = 115. The
    // accidental moves the note after its octave is taken: Cb4 is one below C4 and equals B3.
    for (const Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61},
                         Case{"B3", 59}, Case{"Cb4", 59}, Case{"C0", 12}, Case{"G8", 115}}) {
        EXPECT_EQ(ParseNoteName(c.name), c.midi) << c.name;
    }
    // Octave 8 is the highest, since C9 is refused while G8 passes. The letter must be a capital,
    // the octave cannot be left out, and nothing may follow it, as C44 shows.
    for (const char* bad : {"", "H4", "C", "C9", "c4", "C#", "C44", "."}) {
        EXPECT_FALSE(ParseNoteName(bad).has_value()) << bad;
    }
    EXPECT_FLOAT_EQ(MidiNoteFrequency(69), 440.0f);
    // Note 60 lies nine semitones below 69: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(MidiNoteFrequency(60), 261.626f, 1e-3f);
}

// One member to paste into a channel object, not a JSON value by itself; the callers add the
// braces and the pattern. It holds no frequency because the notes set the pitch, and a frequency
// here is refused as an unknown field.
constexpr const char* kInstrument = R"("instrument": {"wave": "square", "attack": 0, "decay": 0})";

// Wraps channel objects in a track of 120 beats a minute with two steps a beat. The first argument
// is the text between the array's brackets, and may be empty; extra goes in after stepsPerBeat and
// must bring its own leading comma.
std::string Track(const std::string& channels, const std::string& extra = "") {
    return R"({"tempo": 120, "stepsPerBeat": 2)" + extra + R"(, "channels": [)" + channels + "]}";
}

TEST(ParseMusicTrack, ReportsFileAndFieldOfBadRecords) {
    // A valid channel of four steps. It keeps the fault under test the only one, and placed first
    // of two channels it shows that the index in the error points at the second.
    const std::string good = std::string("{") + kInstrument + R"(, "pattern": "C4 . E4 G4"})";
    struct Case {
        std::string json;
        const char* field;
        const char* message;
    };
    // Nested faults are named by their full path. Channels and steps both count from zero, so H4
    // in "C4 H4" is at step 1. A hold at the start has no note to lengthen, a bar line alone makes
    // no step, and a pattern of three steps cannot repeat evenly against one of four.
    const Case cases[] = {
        {R"({"channels": [)" + good + "]}", "tempo", "missing"},
        {Track(good, R"(, "swing": 1)"), "swing", "unknown field"},
        {Track(""), "channels", "1 to 8"},
        {R"({"tempo": 120, "channels": {}})", "channels", "must be an array"},
        {Track("3"), "channels[0]", "must be an object"},
        {Track(R"({"pattern": "C4"})"), "channels[0].instrument", "missing"},
        {Track(std::string("{") + kInstrument + "}"), "channels[0].pattern", "missing"},
        {Track(good + "," + std::string("{") + kInstrument + R"(, "pattern": "C4 H4"})"),
         "channels[1].pattern", "bad note 'H4' at step 1"},
        {Track(std::string("{") + kInstrument + R"(, "pattern": "- C4"})"), "channels[0].pattern",
         "holds no note"},
        {Track(std::string("{") + kInstrument + R"(, "pattern": " | "})"), "channels[0].pattern",
         "no steps"},
        {Track(good + "," + std::string("{") + kInstrument + R"(, "pattern": "C4 . ."})"),
         "channels[1].pattern", "do not divide"},
        {Track(R"({"instrument": {"wave": "organ"}, "pattern": "C4"})"),
         "channels[0].instrument.wave", "unknown wave"},
        {Track(R"({"instrument": {"frequency": 440}, "pattern": "C4"})"),
         "channels[0].instrument.frequency", "unknown field"},
        {Track(std::string("{") + kInstrument + R"(, "pattern": "C4", "pan": 2})"),
         "channels[0].pan", "from -1 to 1"},
    };
    for (const auto& c : cases) {
        const auto result = ParseMusicTrack(c.json, "assets/music/test.json");
        ASSERT_FALSE(result) << c.json;
        EXPECT_EQ(result.error.file, "assets/music/test.json");
        EXPECT_EQ(result.error.field, c.field) << c.json << " gave: " << result.error.ToString();
        EXPECT_NE(result.error.message.find(c.message), std::string::npos)
            << c.json << " gave: " << result.error.ToString();
    }
}

TEST(ParseMusicTrack, NotesRestsAndHolds) {
    // A '-' lengthens the note before it by a step, a '.' is a silent step, and the '|' takes no
    // step. So C4 lasts steps 0 and 1, step 2 rests, E4 falls on step 3, and G4 starts on step 4
    // and lasts three.
    const auto result = ParseMusicTrack(
        Track(std::string("{") + kInstrument + R"(, "pattern": "C4 - . E4 | G4 - - ."})"),
        "x.json");
    ASSERT_TRUE(result) << result.error.ToString();
    const auto& channel = result.value->channels[0];
    EXPECT_EQ(channel.steps, 8);
    ASSERT_EQ(channel.notes.size(), 3u);
    EXPECT_EQ(channel.notes[0].step, 0);
    EXPECT_EQ(channel.notes[0].steps, 2);
    EXPECT_EQ(channel.notes[1].step, 3);
    EXPECT_EQ(channel.notes[1].midiNote, 64);
    EXPECT_EQ(channel.notes[2].step, 4);
    EXPECT_EQ(channel.notes[2].steps, 3);
}

TEST(RenderMusicTrack, LoopLengthFollowsTempoAndTheLongestPattern) {
    // 120 bpm, two steps a beat: a step is 0.25 s; the long pattern has 8 steps, the short
    // one (4 steps) repeats.
    const auto result = ParseMusicTrack(
        Track(std::string("{") + kInstrument + R"(, "pattern": "C4 . . . . . . .", "pan": -1},)" +
              "{" + kInstrument + R"(, "pattern": "A4 . . .", "pan": 1})"),
        "x.json");
    ASSERT_TRUE(result) << result.error.ToString();
    // 8 steps of 0.25 s make 2 s, which is 96000 frames, or 12000 a step.
    EXPECT_FLOAT_EQ(result.value->length(), 2.0f);
    const AudioClip clip = RenderMusicTrack(*result.value, "loop");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frames(), 96000);
    const auto s = clip.samples();
    // Sums the absolute samples of one channel, 0 for left and 1 for right, over the frames from
    // up to but not including to.
    auto energy = [&](int channel, int from, int to) {
        float sum = 0;
        for (int i = from; i < to; ++i)
            sum += std::abs(s[2 * i + channel]);
        return sum;
    };
    // Left holds the C4 in the first step only; right the A4 in steps 0 and 4.
    EXPECT_GT(energy(0, 0, 12000), 1000.0f);
    // The range includes step 4, where the A4 sounds again, so an exact zero also shows that a pan
    // of 1 lets nothing through to the left.
    EXPECT_EQ(energy(0, 12000, 96000), 0.0f);
    // Step 4 starts at frame 4 * 12000 = 48000, where the four-step pattern begins its second
    // pass.
    EXPECT_GT(energy(1, 48000, 60000), 1000.0f);
    EXPECT_EQ(energy(1, 12000, 48000), 0.0f);
}

TEST(AudioClipLibrary, ShippedRecordsAllLoad) {
    LogCapture log;
    AudioClipLibrary library;
    const auto errors = library.LoadAssets(std::string(TILERUN_SOURCE_DIR) + "/assets");
    // ADD_FAILURE does not leave the test, so one run lists each broken record and not just the
    // first.
    for (const auto& error : errors)
        ADD_FAILURE() << error.ToString();
    for (const char* name :
         {"jump", "land", "attack", "hit", "coin", "gem", "button_click", "death"}) {
        const AudioClip clip = library.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip.channels(), 1) << name;
        EXPECT_GT(clip.length(), 0.02f) << name;
        EXPECT_LT(clip.length(), 2.0f) << name;
    }
    for (const char* name : {"menu", "game"}) {
        const AudioClip clip = library.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip.channels(), 2) << name;
        EXPECT_GT(clip.length(), 2.0f) << name;
    }
    // Loud records would clip in the mix; music leaves room for the effects on top of it.
    for (const auto& name : library.names()) {
        const auto samples = library.Get(name).samples();
        float peak = 0.0f;
        for (float sample : samples)
            peak = std::max(peak, std::abs(sample));
        // Two channels mark a music track here, as checked above, and bring the lower limit of
        // 0.7. Mono effects may come close to 0.9.
        EXPECT_LT(peak, library.Get(name).channels() == 2 ? 0.7f : 0.9f) << name;
    }
    // Loading and looking up good records must leave the log empty, warnings included.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AudioClipLibrary, BadRecordIsReportedAndLeftOut) {
    const std::filesystem::path root =
        std::filesystem::path(TILERUN_BINARY_DIR) / "audio_library_test";
    // Starts from an empty folder, so files left by an earlier run cannot change the error count
    // or the library size.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sounds");
    auto write = [&](const char* name, const char* text) {
        std::FILE* f = std::fopen((root / "sounds" / name).string().c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("good.json", R"({"frequency": 440})");
    write("broken.json", R"({"frequency": 440, "decay": "long"})");
    // A file without the .json extension is passed over, not reported: the three files give one
    // clip and one error.
    write("notes.txt", "not a record");

    LogCapture log;
    AudioClipLibrary library;
    const auto errors = library.LoadSoundFolder(root / "sounds");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].file.find("broken.json"), std::string::npos);
    EXPECT_EQ(errors[0].field, "decay");
    // The same fault is both returned to the caller and written to the log.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: field 'decay'"));
    EXPECT_TRUE(library.Contains("good"));
    EXPECT_FALSE(library.Contains("broken"));
    EXPECT_EQ(library.size(), 1u);

    // An unknown name gives a clip that tests false, and a warning in the log.
    EXPECT_FALSE(library.Get("missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No clip named 'missing'"));

    // This folder was never created, so the single error is about the folder itself and not about
    // a record.
    const auto missing = library.LoadMusicFolder(root / "music");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].message.find("cannot read the folder"), std::string::npos);
}

}  // namespace
}  // namespace platform
