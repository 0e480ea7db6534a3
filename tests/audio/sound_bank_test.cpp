/*
 * Checks how a sound entry picks its next clip, how a bank indexes its entries by id, and how bank
 * JSON is turned into a bank or a list of errors. Entries and banks are first built by hand, where
 * `Build` has to run before `GetSound`. The loader tests then go through `ParseSoundBank`, which
 * resolves clip names against a small library of probe clips. The two levels differ on bad
 * volumes: `Build` pulls them into range, while the loader reports them.
 */
#include "audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/sound_bank_loader.h"
#include "audio/sound_probe.h"
#include "platform/log.h"

namespace audio {
namespace {

using testing::ProbeClip;

// Each name becomes its own probe clip, so tests can tell by name which clip was picked.
SoundEntry Entry(std::string id, std::vector<std::string> clipNames,
                 SoundEntry::PlaybackMode mode = SoundEntry::PlaybackMode::Random) {
    SoundEntry entry{.id = std::move(id), .mode = mode};
    for (const auto& name : clipNames) {
        entry.clips.push_back(ProbeClip(name));
    }
    return entry;
}

// Draws `count` clips in a row and returns their names, with "-" where the entry gave no clip. The
// entry is taken by reference because its play position carries over from draw to draw. The fixed
// seed makes random picks the same on every run.
std::vector<std::string> NextClips(SoundEntry& entry, int count) {
    platform::Pcg32 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const auto clip = entry.GetNextClip(random);
        names.push_back(clip ? clip.name() : "-");
    }
    return names;
}

TEST(SoundEntry, SequentialPlaysInTurnAndWraps) {
    auto entry = Entry("Step", {"a", "b", "c"}, SoundEntry::PlaybackMode::Sequential);
    // The fourth draw wraps to the start: positions 0, 1, 2, 0, 1.
    EXPECT_EQ(NextClips(entry, 5), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST(SoundEntry, SingleAndEmptyEntries) {
    auto single = Entry("One", {"only"}, SoundEntry::PlaybackMode::Sequential);
    EXPECT_EQ(NextClips(single, 3), (std::vector<std::string>{"only", "only", "only"}));
    // With one clip there is nothing to choose, so the position is left at its initial -1 even in
    // sequential mode.
    EXPECT_EQ(single.lastPlayedIndex, -1);
    auto empty = Entry("None", {});
    EXPECT_EQ(NextClips(empty, 1), (std::vector<std::string>{"-"}));
}

TEST(SoundEntry, RandomReachesEveryClip) {
    auto entry = Entry("Hit", {"a", "b", "c"});
    // The seed is fixed, so this either passes on every run or fails on every run; 60 draws give
    // each of the three clips ample room to turn up.
    const auto names = NextClips(entry, 60);
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST(SoundBank, FirstEntryOfAnIdWinsAndVolumesAreClamped) {
    SoundBank bank;
    bank.name = "test";
    // The two "Jump" entries show which duplicate is kept, and the nameless one must not upset the
    // build. "Loud" and "Broken" sit at positions 3 and 4, which the volume lines below rely on.
    bank.sounds = {Entry("Jump", {"first"}), Entry("Jump", {"second"}), Entry("", {"unnamed"}),
                   Entry("Loud", {"x"}), Entry("Broken", {"y"})};
    bank.sounds[3].volume = 4.0f;
    // NaN compares false with everything, so an ordinary clamp would let it through. It has to end
    // up as 1, the same as the 4.0 above.
    bank.sounds[4].volume = std::numeric_limits<float>::quiet_NaN();
    bank.Build();
    platform::Pcg32 random;
    ASSERT_NE(bank.GetSound("Jump"), nullptr);
    EXPECT_EQ(bank.GetSound("Jump")->GetNextClip(random).name(), "first");
    EXPECT_EQ(bank.GetSound("Loud")->volume, 1.0f);
    EXPECT_EQ(bank.GetSound("Broken")->volume, 1.0f);
}

TEST(SoundBank, UnknownIdWarnsWithTheBankName) {
    SoundBank bank;
    bank.name = "menu";
    bank.Build();
    // Capturing starts after `Build`, so the one entry expected can come from the failed lookup
    // alone.
    platform::LogCapture log;
    EXPECT_EQ(bank.GetSound("Nope"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Sound 'Nope' not found in SoundBank 'menu'.");
}

class SoundBankLoaderTest : public ::testing::Test {
protected:
    SoundBankLoaderTest() {
        clips.Add("jump", ProbeClip("jump"));
        clips.Add("menu", ProbeClip("menu"));
    }
    // The path given here is the prefix of every error text the tests expect.
    SoundBankLoadResult Parse(std::string_view json) {
        return ParseSoundBank(json, "banks/game.json", "game", clips);
    }
    platform::AudioClipLibrary clips;
};

TEST_F(SoundBankLoaderTest, ReadsAGoodBank) {
    // The same clip is listed twice on purpose: repeats are kept, so the entry ends up with two
    // clips.
    auto result = Parse(R"({"musicClip": "menu", "sounds": [
        {"id": "PlayerJump", "clips": ["jump", "jump"], "volume": 0.5, "mode": "sequential"}]})");
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.bank.musicClip.name(), "menu");
    const SoundEntry* jump = result.bank.GetSound("PlayerJump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->clips.size(), 2u);
    EXPECT_EQ(jump->volume, 0.5f);
    EXPECT_EQ(jump->mode, SoundEntry::PlaybackMode::Sequential);
}

TEST_F(SoundBankLoaderTest, ReportsEachProblemWithFileAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Every row has exactly one fault, and the expected text gives the file, the path to the field
    // and the complaint. Faults in the document as a whole use "(file)" as the field, and a JSON
    // array and truncated text get the same message.
    const Case cases[] = {
        {R"({"sounds": [{"id": "A", "clips": ["jmp"]}]})",
         "banks/game.json: sounds[0].clips[0]: unknown clip 'jmp'"},
        {R"({"sounds": [{"id": "A", "clips": []}]})",
         "banks/game.json: sounds[0].clips: must be a non-empty list of clip names"},
        {R"({"sounds": [{"id": "A", "clips": ["jump"], "volume": 1.5}]})",
         "banks/game.json: sounds[0].volume: must be a number from 0 to 1"},
        {R"({"sounds": [{"id": "A", "clips": ["jump"], "volume": -0.1}]})",
         "banks/game.json: sounds[0].volume: must be a number from 0 to 1"},
        {R"({"sounds": [{"clips": ["jump"]}]})",
         "banks/game.json: sounds[0].id: must be a non-empty sound id"},
        {R"({"sounds": [{"id": "A", "clips": ["jump"], "mode": "shuffle"}]})",
         "banks/game.json: sounds[0].mode: must be \"random\" or \"sequential\""},
        {R"({"musicClip": "silence", "sounds": []})",
         "banks/game.json: musicClip: unknown clip 'silence'"},
        {R"({"sounds": [], "sound": 1})", "banks/game.json: sound: unknown field"},
        {R"([1, 2])", "banks/game.json: (file): not a JSON object"},
        {R"({"sounds": )", "banks/game.json: (file): not a JSON object"},
    };
    for (const Case& c : cases) {
        const auto result = Parse(c.json);
        // A count of exactly one also rules out follow-on errors, such as an unknown clip being
        // reported again as an empty list. It must hold before `errors[0]` is read, so a mismatch
        // ends the test here.
        ASSERT_EQ(result.errors.size(), 1u) << c.json;
        EXPECT_EQ(result.errors[0], c.error);
    }
}

TEST_F(SoundBankLoaderTest, ListsEveryProblemAtOnce) {
    // Entry 0 has an unknown clip and entry 1 a volume of 9. Parsing goes on past the first fault
    // and returns both.
    const auto result = Parse(R"({"sounds": [{"id": "A", "clips": ["x"]},
                                             {"id": "B", "clips": ["jump"], "volume": 9}]})");
    EXPECT_EQ(result.errors.size(), 2u);
}

}  // namespace
}  // namespace audio
