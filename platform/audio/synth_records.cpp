// Validation of the sound effect and music records.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "platform/audio_synth.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Reads the fields of one JSON object, stopping at the first problem and remembering it.
class FieldReader {
public:
    // Keeps references to the JSON object and the error, so both must outlive the reader. Readers
    // for nested objects are given the same error, so a failure in one stops them all.
    FieldReader(const Json& object, std::string path, AudioAssetError& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // An empty message means success, so every failure has to supply a message that is not empty.
    bool ok() const { return error_.message.empty(); }

    // Inside "channels[0]" the key "pan" becomes "channels[0].pan"; at the top level the path is
    // empty and the key stands alone.
    std::string Path(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    void Fail(std::string field, std::string message) {
        // The first problem wins; later ones are dropped, so callers may go on reading without
        // checking after each field.
        if (!ok())
            return;
        error_.field = std::move(field);
        error_.message = std::move(message);
    }

    bool Has(std::string_view key) const { return object_.contains(key); }

    /// Every key must be one of `known`: a misspelt field would otherwise be silently ignored.
    void OnlyKnown(std::span<const std::string_view> known) {
        for (const auto& [key, value] : object_.items()) {
            bool found = false;
            for (std::string_view k : known)
                found = found || k == key;
            if (!found) {
                Fail(Path(key), "unknown field");
                return;
            }
        }
    }

    // Leaves out untouched when the key is absent or the value is refused, so an optional field
    // keeps the default already stored there. Both bounds are allowed values.
    void Number(std::string_view key, float& out, float low, float high, bool required = false) {
        if (!ok())
            return;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required)
                Fail(Path(key), "missing (a number is required)");
            return;
        }
        if (!it->is_number()) {
            Fail(Path(key), "must be a number");
            return;
        }
        const double value = it->get<double>();
        // NaN would pass both comparisons, hence the separate finite test. Comparing as double
        // before narrowing keeps the value exact, and 0.01 still passes a low bound of 0.01f,
        // which is slightly smaller.
        if (!std::isfinite(value) || value < low || value > high) {
            Fail(Path(key),
                 "must be from " + Format(low) + " to " + Format(high) + ", got " + Format(value));
            return;
        }
        out = static_cast<float>(value);
    }

    // Works like Number but has no required form: a missing key always keeps the default.
    void Integer(std::string_view key, int& out, int low, int high) {
        if (!ok())
            return;
        const auto it = object_.find(key);
        if (it == object_.end())
            return;
        // Judges how the number was written, so 4.0 is refused although its value is whole.
        if (!it->is_number_integer()) {
            Fail(Path(key), "must be a whole number");
            return;
        }
        const auto value = it->get<long long>();
        if (value < low || value > high) {
            Fail(Path(key), "must be from " + std::to_string(low) + " to " + std::to_string(high) +
                                ", got " + std::to_string(value));
            return;
        }
        // The range test against two int bounds has already shown that the value fits.
        out = static_cast<int>(value);
    }

    // Returns a pointer into the parsed JSON, valid only while that object lives. Null means
    // absent or failed; for a required key it means that an error is recorded.
    const Json* Child(std::string_view key, Json::value_t type, const char* what, bool required) {
        if (!ok())
            return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required)
                Fail(Path(key), std::string("missing (") + what + " is required)");
            return nullptr;
        }
        if (it->type() != type) {
            Fail(Path(key), std::string("must be ") + what);
            return nullptr;
        }
        return &*it;
    }

private:
    static std::string Format(double value) {
        char text[32];
        // %g keeps messages short: 20000 prints as 20000 and 0.5 as 0.5, without trailing zeros.
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    const Json& object_;
    std::string path_;
    AudioAssetError& error_;
};

// The keys ReadTone understands, as allowed in an instrument. ParseSoundEffect repeats them in its
// own list, so a new tone field must be added to both or it is rejected as unknown there.
constexpr std::string_view kToneFields[] = {
    "wave", "attack", "decay", "slide", "vibratoDepth", "vibratoSpeed", "duty", "volume", "seed"};

// Overwrites only the fields present in the object and reports problems through the reader, so
// callers must check ok() before using the tone.
void ReadTone(FieldReader& reader, SynthTone& tone) {
    if (reader.Has("wave")) {
        static constexpr std::pair<std::string_view, SynthWave> kWaves[] = {
            {"square", SynthWave::Square},
            {"saw", SynthWave::Saw},
            {"sine", SynthWave::Sine},
            {"triangle", SynthWave::Triangle},
            {"noise", SynthWave::Noise}};
        const Json* wave = reader.Child("wave", Json::value_t::string, "a string", false);
        if (wave != nullptr) {
            const auto& name = wave->get_ref<const std::string&>();
            bool found = false;
            for (const auto& [text, value] : kWaves) {
                // Names must match exactly, including case, so "Square" is unknown.
                if (text == name) {
                    tone.wave = value;
                    found = true;
                }
            }
            if (!found) {
                reader.Fail(
                    reader.Path("wave"),
                    "unknown wave '" + name + "' (expected square, saw, sine, triangle or noise)");
            }
        }
    }
    reader.Number("attack", tone.attack, 0.0f, 10.0f);
    reader.Number("decay", tone.decay, 0.0f, 10.0f);
    reader.Number("slide", tone.slide, -16.0f, 16.0f);
    reader.Number("vibratoDepth", tone.vibratoDepth, 0.0f, 12.0f);
    reader.Number("vibratoSpeed", tone.vibratoSpeed, 0.0f, 100.0f);
    reader.Number("duty", tone.duty, 0.01f, 0.99f);
    reader.Number("volume", tone.volume, 0.0f, 1.0f);
    // Integer works on an int, so the unsigned seed makes a round trip through one. The upper
    // bound 2^30 fits both types.
    int seed = static_cast<int>(tone.seed);
    reader.Integer("seed", seed, 0, 1 << 30);
    tone.seed = static_cast<std::uint32_t>(seed);
}

// Parses the text into a JSON object, or fills `error`.
std::optional<Json> ParseObject(std::string_view text, AudioAssetError& error) {
    // Fills only the message; the caller has already set the file, and the field stays empty
    // because the problem concerns the whole text.
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error.message = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    // A bare array or number is valid JSON too, but the field lookups that follow need an object.
    if (!json.is_object()) {
        error.message = "must be a JSON object";
        return std::nullopt;
    }
    return json;
}

// Splits the pattern at white space, one token per step. "C4 - . | E4" gives C4 at step 0 lasting
// 2 steps, a rest at step 2 and E4 at step 3, 4 steps in all. On failure the channel may be partly
// filled, so the caller must discard it.
bool ParsePattern(const std::string& pattern, MusicChannelDef& channel, std::string& problem) {
    int step = 0;
    // Index rather than pointer: the vector grows.
    int last = -1;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        // The cast matters because isspace is undefined for negative char values, which bytes
        // outside ASCII can be.
        while (pos < pattern.size() && std::isspace(static_cast<unsigned char>(pattern[pos])))
            ++pos;
        const std::size_t start = pos;
        while (pos < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[pos])))
            ++pos;
        // Only trailing white space was left, so there is no further token.
        if (start == pos)
            break;
        const std::string_view token(pattern.data() + start, pos - start);
        // A bar line takes no step and leaves last alone, so a note can be held across it, as in
        // "C4 | -".
        if (token == "|")
            continue;
        if (token == ".") {
            // A rest ends the note, so a '-' right after it is an error instead of lengthening the
            // earlier note.
            last = -1;
        } else if (token == "-") {
            if (last < 0) {
                problem = "'-' at step " + std::to_string(step) + " holds no note";
                return false;
            }
            ++channel.notes[static_cast<std::size_t>(last)].steps;
        } else if (const auto midi = ParseNoteName(token)) {
            channel.notes.push_back({.step = step, .steps = 1, .midiNote = *midi});
            last = static_cast<int>(channel.notes.size()) - 1;
        } else {
            problem = "bad note '" + std::string(token) + "' at step " + std::to_string(step) +
                      " (expected a note like C4, F#3 or Bb5, '.' or '-')";
            return false;
        }
        ++step;
    }
    // Catches empty patterns and those made only of bar lines. ParseMusicTrack later divides by
    // the step count, so zero must not get through.
    if (step == 0) {
        problem = "has no steps";
        return false;
    }
    channel.steps = step;
    return true;
}

}  // namespace

// Gives "hit.json: field 'duty': must be a number", or just file and message when the field is
// empty.
std::string AudioAssetError::ToString() const {
    std::string text = file;
    if (!field.empty())
        text += ": field '" + field + "'";
    text += ": " + message;
    return text;
}

// Accepts a capital letter from A to G, an optional # or b, and one octave digit from 0 to 8. C4
// gives 12 * 5 + 0 = 60 and Bb5 gives 12 * 6 + 10 = 82.
std::optional<int> ParseNoteName(std::string_view name) {
    if (name.size() < 2)
        return std::nullopt;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        // The semitone may leave the range 0 to 11, and the sum below then crosses the octave: Cb4
        // gives 59 and B#4 gives 72.
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one character must remain. The length test comes first so that "C#", which has no
    // digit, is refused before name[pos] is read past its end; "C10" fails the same test.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8')
        return std::nullopt;
    const int octave = name[pos] - '0';
    return 12 * (octave + 1) + semitone;
}

float MidiNoteFrequency(int midiNote) {
    // Note 69 is the 440 Hz reference and 12 notes double the frequency, so note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// The longest channel sets the track's length; without channels the result is 0.
int MusicTrackDef::steps() const {
    int longest = 0;
    for (const auto& channel : channels)
        longest = std::max(longest, channel.steps);
    return longest;
}

float MusicTrackDef::length() const {
    // 64 steps at tempo 120 with 4 steps per beat last 64 * 60 / 480 = 8 seconds. Tempo and
    // stepsPerBeat must not be zero, which the parser's lower bounds of 20 and 1 ensure.
    return static_cast<float>(steps()) * 60.0f / (tempo * static_cast<float>(stepsPerBeat));
}

// The value is set only when every check passed; otherwise the result carries the file and the
// first problem.
AudioAssetResult<SoundEffectDef> ParseSoundEffect(std::string_view text, std::string_view file) {
    AudioAssetResult<SoundEffectDef> result;
    result.error.file = std::string(file);
    const auto json = ParseObject(text, result.error);
    if (!json)
        return result;

    SoundEffectDef def;
    FieldReader reader(*json, "", result.error);
    static constexpr std::string_view kKnown[] = {
        "wave",         "attack",       "sustain", "decay",  "frequency", "slide",
        "vibratoDepth", "vibratoSpeed", "duty",    "volume", "seed"};
    reader.OnlyKnown(kKnown);
    ReadTone(reader, def.tone);
    reader.Number("frequency", def.frequency, 20.0f, 20000.0f, true);
    reader.Number("sustain", def.sustain, 0.0f, 10.0f);
    // Each part is at least 0, so the sum fails only when all three are 0. The ok() test avoids
    // judging values that were not fully read.
    if (reader.ok() && def.tone.attack + def.sustain + def.tone.decay <= 0.0f) {
        reader.Fail("sustain", "attack + sustain + decay must be more than 0 seconds");
    }
    if (reader.ok())
        result.value = def;
    return result;
}

AudioAssetResult<MusicTrackDef> ParseMusicTrack(std::string_view text, std::string_view file) {
    AudioAssetResult<MusicTrackDef> result;
    result.error.file = std::string(file);
    const auto json = ParseObject(text, result.error);
    if (!json)
        return result;

    MusicTrackDef def;
    FieldReader reader(*json, "", result.error);
    static constexpr std::string_view kKnown[] = {"tempo", "stepsPerBeat", "volume", "channels"};
    reader.OnlyKnown(kKnown);
    reader.Number("tempo", def.tempo, 20.0f, 400.0f, true);
    reader.Integer("stepsPerBeat", def.stepsPerBeat, 1, 16);
    reader.Number("volume", def.volume, 0.0f, 1.0f);
    const Json* channels = reader.Child("channels", Json::value_t::array, "an array", true);
    if (channels != nullptr && (channels->empty() || channels->size() > 8)) {
        reader.Fail("channels", "must hold 1 to 8 channels");
    }
    // This return also protects the loop below: channels is null only when a failure has been
    // recorded.
    if (!reader.ok())
        return result;

    // The outer reader's ok() also sees failures from the channel and instrument readers, so the
    // loop stops at the first bad channel.
    for (std::size_t i = 0; i < channels->size() && reader.ok(); ++i) {
        const std::string path = "channels[" + std::to_string(i) + "]";
        const Json& channelJson = (*channels)[i];
        if (!channelJson.is_object()) {
            reader.Fail(path, "must be an object");
            break;
        }
        MusicChannelDef channel;
        FieldReader channelReader(channelJson, path, result.error);
        static constexpr std::string_view kChannelKnown[] = {"instrument", "pattern", "pan",
                                                             "volume"};
        channelReader.OnlyKnown(kChannelKnown);
        channelReader.Number("pan", channel.pan, -1.0f, 1.0f);
        channelReader.Number("volume", channel.volume, 0.0f, 1.0f);
        const Json* instrument =
            channelReader.Child("instrument", Json::value_t::object, "an object", true);
        if (instrument != nullptr) {
            // The longer path makes a fault inside the instrument read like
            // "channels[2].instrument.duty".
            FieldReader toneReader(*instrument, path + ".instrument", result.error);
            toneReader.OnlyKnown(kToneFields);
            ReadTone(toneReader, channel.instrument);
        }
        const Json* pattern =
            channelReader.Child("pattern", Json::value_t::string, "a string", true);
        if (pattern != nullptr) {
            std::string problem;
            if (!ParsePattern(pattern->get_ref<const std::string&>(), channel, problem)) {
                // Fail takes the field name as given, so the full path is built here.
                channelReader.Fail(path + ".pattern", problem);
            }
        }
        if (channelReader.ok())
            def.channels.push_back(std::move(channel));
    }
    if (!reader.ok())
        return result;

    const int steps = def.steps();
    for (std::size_t i = 0; i < def.channels.size(); ++i) {
        // Shorter channels must repeat a whole number of times within the longest: 4 and 8 steps
        // fit into 16, but 12 does not, since 16 % 12 is 4.
        if (steps % def.channels[i].steps != 0) {
            reader.Fail("channels[" + std::to_string(i) + "].pattern",
                        std::to_string(def.channels[i].steps) +
                            " steps do not divide the track's " + std::to_string(steps));
            return result;
        }
    }
    // Checked last because the length needs the steps of all channels. At tempo 120 with 4 steps
    // per beat, 960 steps make exactly 120 seconds and still pass.
    if (def.length() > 120.0f) {
        reader.Fail("tempo", "the loop would last more than 120 seconds");
        return result;
    }
    result.value = std::move(def);
    return result;
}

}  // namespace platform
