/*
 * Turns text lines of key, hex colour and name into a palette, and looks colours up by key or by
 * name. Parse tests a line step by step before it calls Add, so that the first fault found gets
 * its own message, while Add repeats the rules and only answers false. Key lookup goes through a
 * table from character code to position in the entry list; name lookup walks that list. One bad
 * line fails the parse, but reading goes on so that later lines are reported too.
 */
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "platform/render/text_util.h"
#include "platform/sprite_palette.h"

namespace platform {

namespace {

// Leaves the codes 33 to 126 without '#' and kTransparent. The casts matter where char is signed:
// a byte of 128 or more would otherwise compare as negative.
bool IsReservedKey(char key) {
    return key == Palette::kTransparent || key == '#' || key == ' ' || key == '\t' ||
           static_cast<unsigned char>(key) < 33 || static_cast<unsigned char>(key) > 126;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColour(std::string_view text, Color32& out) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Position i + 1 steps over the '#', and i / 2 is the channel. For "#ff8000", i runs 0, 2, 4
    // and gives 255, 128, 0, while alpha keeps its preset 255.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

bool Palette::Add(char key, std::string name, Color32 colour) {
    // The reserved test has to come first: it limits the key to 126 before the key is used as an
    // index.
    if (IsReservedKey(key) || index_[static_cast<unsigned char>(key)] >= 0 ||
        Size() >= kMaxColours || name.empty() || FindByName(name)) {
        return false;
    }
    // The position is taken before push_back, so it is that of the new entry. A negative slot
    // means the key is free.
    index_[static_cast<unsigned char>(key)] = static_cast<std::int8_t>(entries_.size());
    entries_.push_back({key, std::move(name), colour});
    return true;
}

std::optional<Color32> Palette::Find(char key) const {
    const auto code = static_cast<unsigned char>(key);
    // Takes any character, even one Add would refuse: a code past the table or with a negative
    // slot is simply not found.
    if (code >= index_.size() || index_[code] < 0) {
        return std::nullopt;
    }
    return entries_[static_cast<std::size_t>(index_[code])].colour;
}

std::optional<Color32> Palette::FindByName(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name) {
            return entry.colour;
        }
    }
    return std::nullopt;
}

Color Palette::Named(std::string_view name) const {
    if (const auto colour = FindByName(name)) {
        return colour->ToColor();
    }
    Logger::LogError("[Palette] Unknown colour name \"" + std::string(name) + "\"");
    // An unknown name still yields a colour, opaque magenta, and is logged at each call.
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

std::optional<Palette> Palette::Parse(std::string_view text, std::string_view file,
                                      std::vector<SpriteError>& errors) {
    using namespace render_detail;
    Palette palette;
    // The caller's list may already hold errors from elsewhere, so failure is judged by growth and
    // not by the list being non-empty.
    const std::size_t errorsBefore = errors.size();
    const auto report = [&](int line, std::string reason) {
        errors.push_back({std::string(file), line, std::move(reason)});
    };

    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view line = Trim(lines[i]);
        // A '#' as the first character is a comment; "#rrggbb" only ever appears second.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto words = Words(line);
        // A trailing "# note" after the name is a comment.
        if (words.size() > 3 && words[3].front() == '#') {
            words.resize(3);
        }
        if (words.size() != 3) {
            report(lineNo, "expected \"key #rrggbb name\"");
            continue;
        }
        if (words[0].size() != 1 || IsReservedKey(words[0][0])) {
            report(lineNo, "key must be one printable character other than '.' and '#', got \"" +
                               std::string(words[0]) + "\"");
            continue;
        }
        Color32 colour;
        if (!ParseHexColour(words[1], colour)) {
            report(lineNo,
                   "bad colour \"" + std::string(words[1]) + "\" (want #rrggbb or #rrggbbaa)");
            continue;
        }
        const char key = words[0][0];
        if (palette.Find(key)) {
            report(lineNo, std::string("duplicate key '") + key + "'");
            continue;
        }
        if (palette.FindByName(words[2])) {
            report(lineNo, "duplicate name \"" + std::string(words[2]) + "\"");
            continue;
        }
        if (palette.Size() >= kMaxColours) {
            report(lineNo, "more than " + std::to_string(kMaxColours) + " colours");
            continue;
        }
        palette.Add(key, std::string(words[2]), colour);
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    if (palette.Size() == 0) {
        // Lines count from 1, so 0 points at no single line.
        report(0, "no colours");
        return std::nullopt;
    }
    return palette;
}

}  // namespace platform
