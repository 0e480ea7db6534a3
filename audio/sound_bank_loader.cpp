/*
 * Turns the JSON text of one sound bank into a SoundBank plus a list of problems. ParseSoundBank
 * parses without exceptions, rejects text that is too deeply nested or not an object, then passes
 * the fields to a BankReader. The reader writes into the result's own error list and carries on
 * after a bad field, so one pass can report several problems.
 */
#include "audio/sound_bank_loader.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace audio {
namespace {

using Json = nlohmann::json;

// Checks single values and records each problem with its field path. It holds references to the
// clip library and the error list, so both must outlive it.
class BankReader {
public:
    BankReader(std::string_view file, const platform::AudioClipLibrary& clips,
               std::vector<std::string>& errors)
        : file_(file), clips_(clips), errors_(errors) {}

    void Error(const std::string& path, const std::string& reason) {
        errors_.push_back(file_ + ": " + path + ": " + reason);
    }

    // A clip name that must name a synthesized record; nothing for a bad one.
    platform::AudioClip Clip(const Json& value, const std::string& path) {
        if (!value.is_string()) {
            Error(path, "must be a clip name (text)");
            return {};
        }
        const auto& name = value.get_ref<const std::string&>();
        if (!clips_.Contains(name)) {
            Error(path, "unknown clip '" + name + "'");
            return {};
        }
        return clips_.Get(name);
    }

    // An absent field leaves `out` alone and is no error; a bad one is reported and leaves `out`
    // with an empty clip.
    void OptionalClip(const Json& record, const char* field, platform::AudioClip& out) {
        if (const auto found = record.find(field); found != record.end()) {
            out = Clip(*found, field);
        }
    }

    // Returns an entry even when parts of it are bad: a rejected field keeps its default. An entry
    // without a usable id stays in the list, but SoundBank::Build leaves it out of the id map.
    SoundEntry Entry(const Json& record, const std::string& path) {
        SoundEntry entry;
        if (!record.is_object()) {
            Error(path, "must be an object");
            return entry;
        }
        // Reporting unknown keys exposes a misspelling such as "volumes", which would otherwise
        // just leave the default volume in place.
        for (const auto& [key, value] : record.items()) {
            if (key != "id" && key != "clips" && key != "volume" && key != "mode") {
                Error(path + "." + key, "unknown field");
            }
        }
        const auto id = record.find("id");
        if (id == record.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            Error(path + ".id", "must be a non-empty sound id");
        } else {
            entry.id = id->get<std::string>();
        }
        const auto clips = record.find("clips");
        if (clips == record.end() || !clips->is_array() || clips->empty()) {
            Error(path + ".clips", "must be a non-empty list of clip names");
        } else {
            for (std::size_t i = 0; i < clips->size(); ++i) {
                // A bad name yields an empty clip, which tests false and is dropped. The index in
                // the path is the one in the file, for example "sounds[2].clips[0]", even if
                // earlier clips were dropped.
                if (auto clip = Clip((*clips)[i], path + ".clips[" + std::to_string(i) + "]")) {
                    entry.clips.push_back(std::move(clip));
                }
            }
        }
        if (const auto volume = record.find("volume"); volume != record.end()) {
            // The type test must come first, because get<double>() throws on a value such as text.
            if (!volume->is_number() || std::isnan(volume->get<double>()) ||
                volume->get<double>() < 0.0 || volume->get<double>() > 1.0) {
                Error(path + ".volume", "must be a number from 0 to 1");
            } else {
                entry.volume = volume->get<float>();
            }
        }
        if (const auto mode = record.find("mode"); mode != record.end()) {
            // A value that is not text compares unequal to both names, so it ends in the error
            // branch without a type check.
            if (*mode == "random") {
                entry.mode = SoundEntry::PlaybackMode::Random;
            } else if (*mode == "sequential") {
                entry.mode = SoundEntry::PlaybackMode::Sequential;
            } else {
                Error(path + ".mode", "must be \"random\" or \"sequential\"");
            }
        }
        return entry;
    }

private:
    std::string file_;
    const platform::AudioClipLibrary& clips_;
    std::vector<std::string>& errors_;
};

}  // namespace

SoundBankLoadResult ParseSoundBank(std::string_view json, std::string_view file,
                                   std::string bankName, const platform::AudioClipLibrary& clips) {
    SoundBankLoadResult result;
    result.bank.name = std::move(bankName);
    BankReader reader(file, clips, result.errors);
    // Depth-limited so a hostile file cannot exhaust the stack.
    int depth = 0;
    // Kept apart from the parse result so that the message can tell deep nesting from bad syntax.
    bool tooDeep = false;
    const Json record = Json::parse(
        json,
        [&](int, Json::parse_event_t event, Json&) {
            if (event == Json::parse_event_t::object_start ||
                event == Json::parse_event_t::array_start) {
                // The 17th open level sets the flag. A well-formed bank needs four: the root
                // object, the sounds list, an entry and its clips list. Once the flag is set, the
                // short circuit stops the counting and the callback rejects whatever follows.
                tooDeep = tooDeep || ++depth > 16;
            } else if (event == Json::parse_event_t::object_end ||
                       event == Json::parse_event_t::array_end) {
                --depth;
            }
            return !tooDeep;
        },
        /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value. The early return still
    // gives a named bank, only without sounds or music.
    if (tooDeep || record.is_discarded() || !record.is_object()) {
        reader.Error("(file)", tooDeep ? "nested too deeply" : "not a JSON object");
        return result;
    }
    for (const auto& [key, value] : record.items()) {
        if (key != "musicClip" && key != "safezoneMusicClip" && key != "sounds") {
            reader.Error(key, "unknown field");
        }
    }
    reader.OptionalClip(record, "musicClip", result.bank.musicClip);
    reader.OptionalClip(record, "safezoneMusicClip", result.bank.safezoneMusicClip);
    const auto sounds = record.find("sounds");
    // Unlike the two music fields, this list is required, though it may be empty.
    if (sounds == record.end() || !sounds->is_array()) {
        reader.Error("sounds", "must be a list of sound entries");
    } else {
        for (std::size_t i = 0; i < sounds->size(); ++i) {
            result.bank.sounds.push_back(
                reader.Entry((*sounds)[i], "sounds[" + std::to_string(i) + "]"));
        }
    }
    // Makes GetSound work on the returned bank before it is added to GameAudio.
    result.bank.Build();
    return result;
}

}  // namespace audio
