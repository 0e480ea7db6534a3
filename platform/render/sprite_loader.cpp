/*
 * Turns the text of a sprite file into a sheet of equally sized frames. A Parser lives for one
 * call: Run reads "key: value" lines into the header until "pixels:", ReadGrid turns the remaining
 * rows into colours through the palette, and Build cuts that grid into frames. Problems go through
 * Report, which lets parsing continue so that one pass can list several, and a sheet comes back
 * only if none was reported. The grid must be read before Build, since the frame size comes from
 * its width and height.
 */
#include "platform/sprite_loader.h"

#include <cmath>
#include <string>

#include "platform/render/text_util.h"

namespace platform {

namespace {

using render_detail::ParseNumber;
using render_detail::SplitLines;
using render_detail::StripComment;
using render_detail::Trim;
using render_detail::Words;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// A colon is not allowed, so the ":" that Build puts before a frame number can't be confused with
// part of the name.
bool IsValidName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            return false;
        }
    }
    return true;
}

// The defaults stand for keys the file leaves out. hasPivot tells a missing pivot, which becomes
// the frame's centre, from an explicit "0 0".
struct Header {
    std::string name;
    bool hasPivot = false;
    Vec2 pivot;
    int frames = 1;
    bool stacked = false;
    float ppu = kDefaultPixelsPerUnit;
};

// Holds a view of the file name and references to the palette and error list, so all three must
// outlive it. The grid members only accumulate, so an instance is good for a single Run.
class Parser {
public:
    Parser(std::string_view file, const Palette& palette, std::vector<SpriteError>& errors)
        : file_(file), palette_(palette), errors_(errors), errorsBefore_(errors.size()) {}

    std::optional<SpriteSheet> Run(std::string_view text) {
        const auto lines = SplitLines(text);
        std::size_t i = 0;
        // Indexed by the slot number from KeySlot, so its size must match the key table there.
        bool seen[5] = {};
        bool pixelsFound = false;
        for (; i < lines.size(); ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            // Comments are stripped in the header only. ReadGrid takes its rows raw, so a '#'
            // there is a pixel key.
            const std::string_view line = Trim(StripComment(lines[i]));
            if (line.empty()) {
                continue;
            }
            if (line == "pixels:") {
                pixelsFound = true;
                // The break skips the loop's own increment, so this step is what leaves i on the
                // first grid row.
                ++i;
                break;
            }
            // Only the first colon splits the line: "name: a:b" yields the value "a:b", which the
            // name check then refuses.
            const auto colon = line.find(':');
            if (colon == std::string_view::npos) {
                Report(lineNo,
                       "expected \"key: value\" or \"pixels:\", got \"" + std::string(line) + "\"");
                continue;
            }
            const std::string_view key = Trim(line.substr(0, colon));
            const std::string_view value = Trim(line.substr(colon + 1));
            const int slot = KeySlot(key);
            if (slot < 0) {
                Report(lineNo, "unknown header key \"" + std::string(key) + "\"");
                continue;
            }
            if (seen[slot]) {
                Report(lineNo, "header key \"" + std::string(key) + "\" given twice");
                continue;
            }
            // Set before the value is checked, so a malformed name is reported once and not also
            // as missing.
            seen[slot] = true;
            ParseValue(slot, value, lineNo);
        }
        if (!pixelsFound) {
            Report(static_cast<int>(lines.size()), "no \"pixels:\" line");
            return std::nullopt;
        }
        if (!seen[0]) {
            Report(1, "missing \"name:\"");
        }
        ReadGrid(lines, i);
        if (Failed()) {
            return std::nullopt;
        }
        return Build();
    }

private:
    // The position in this table is the slot number that ParseValue switches on, and Run tests
    // slot 0 for the required name. Reordering the keys means changing both.
    static int KeySlot(std::string_view key) {
        constexpr std::string_view kKeys[] = {"name", "pivot", "frames", "layout", "ppu"};
        for (int i = 0; i < 5; ++i) {
            if (key == kKeys[i]) {
                return i;
            }
        }
        return -1;
    }

    void ParseValue(int slot, std::string_view value, int lineNo) {
        const auto words = Words(value);
        switch (slot) {
            case 0:
                if (!IsValidName(value)) {
                    Report(lineNo, "name must be letters, digits, '_' or '-', got \"" +
                                       std::string(value) + "\"");
                }
                header_.name = std::string(value);
                break;
            case 1: {
                float x = 0;
                float y = 0;
                if (words.size() != 2 || !ParseNumber(words[0], x) || !ParseNumber(words[1], y) ||
                    !std::isfinite(x) || !std::isfinite(y)) {
                    Report(lineNo,
                           "pivot must be two numbers (pixels from the frame's lower-left)");
                } else {
                    header_.hasPivot = true;
                    header_.pivot = {x, y};
                }
                break;
            }
            case 2:
                if (words.size() != 1 || !ParseNumber(words[0], header_.frames) ||
                    header_.frames < 1) {
                    Report(lineNo, "frames must be a whole number of at least 1");
                    // The integer ParseNumber can write its output and still fail: "12x" stores 12
                    // before the leftover "x" is noticed. The reset keeps frames at 1 or more.
                    header_.frames = 1;
                }
                break;
            case 3:
                if (value == "across") {
                    header_.stacked = false;
                } else if (value == "down") {
                    header_.stacked = true;
                } else {
                    Report(lineNo, "layout must be \"across\" or \"down\", got \"" +
                                       std::string(value) + "\"");
                }
                break;
            case 4:
                if (words.size() != 1 || !ParseNumber(words[0], header_.ppu) ||
                    !std::isfinite(header_.ppu) || header_.ppu <= 0.0f) {
                    Report(lineNo, "ppu must be a positive number");
                    // Needed for input such as "-4", which parses and is stored before the range
                    // test refuses it.
                    header_.ppu = kDefaultPixelsPerUnit;
                }
                break;
        }
    }

    // The first non-blank row fixes the width. Rejected rows are left out of height_, which does
    // no harm because any report keeps Build from running.
    void ReadGrid(const std::vector<std::string_view>& lines, std::size_t first) {
        // Trailing blank lines end the file; a blank line between rows is a mistake.
        std::size_t last = lines.size();
        while (last > first && Trim(lines[last - 1]).empty()) {
            --last;
        }
        firstGridLine_ = static_cast<int>(first) + 1;
        for (std::size_t i = first; i < last; ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            // Editors may leave trailing spaces; they are not pixels.
            std::string_view row = lines[i];
            // Only the right end is cut, because removing leading spaces would shift the columns.
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) {
                row.remove_suffix(1);
            }
            if (row.empty()) {
                Report(lineNo, "blank row inside the pixel grid");
                continue;
            }
            if (width_ == 0) {
                width_ = static_cast<int>(row.size());
            } else if (static_cast<int>(row.size()) != width_) {
                Report(lineNo, "ragged row: " + std::to_string(row.size()) + " pixels, expected " +
                                   std::to_string(width_));
                continue;
            }
            // height_ counts the rows already accepted, not this one, hence >= against > for the
            // width. Returning here gives one error for an oversized grid instead of one for each
            // further row.
            if (width_ > SpriteLoader::kMaxSide || height_ >= SpriteLoader::kMaxSide) {
                Report(lineNo, "grid larger than " + std::to_string(SpriteLoader::kMaxSide) +
                                   " pixels a side");
                return;
            }
            for (std::size_t x = 0; x < row.size(); ++x) {
                const char key = row[x];
                if (key == Palette::kTransparent) {
                    pixels_.push_back({0, 0, 0, 0});
                } else if (const auto colour = palette_.Find(key)) {
                    pixels_.push_back(*colour);
                } else {
                    Report(lineNo, std::string("unknown palette key '") + key + "' at column " +
                                       std::to_string(x + 1));
                    // Filling the gap keeps width_ pixels per row while the scan goes on to find
                    // other unknown keys.
                    pixels_.push_back({0, 0, 0, 0});
                }
            }
            ++height_;
        }
        if (height_ == 0 && !Failed()) {
            Report(firstGridLine_ - 1, "empty pixel grid");
        }
    }

    // Example: a 32x16 grid with 4 frames across gives fw = 8 and fh = 16, and frame 2 starts at
    // ox = 16. Its row 3 is copied from index 3 * 32 + 16 = 112.
    std::optional<SpriteSheet> Build() {
        const int across = header_.stacked ? 1 : header_.frames;
        const int down = header_.stacked ? header_.frames : 1;
        // This also refuses more frames than pixels: 4 % 5 is 4, not 0. So fw and fh are at least
        // 1 below.
        if (width_ % across != 0 || height_ % down != 0) {
            Report(firstGridLine_, "a " + std::to_string(width_) + "x" + std::to_string(height_) +
                                       " grid does not split into " +
                                       std::to_string(header_.frames) + " equal frames " +
                                       (header_.stacked ? "down" : "across"));
            return std::nullopt;
        }
        const int fw = width_ / across;
        const int fh = height_ / down;
        const Vec2 pivot = header_.hasPivot ? header_.pivot : Vec2{fw * 0.5f, fh * 0.5f};
        std::vector<Sprite> frames;
        frames.reserve(static_cast<std::size_t>(header_.frames));
        for (int f = 0; f < header_.frames; ++f) {
            const int ox = header_.stacked ? 0 : f * fw;
            const int oy = header_.stacked ? f * fh : 0;
            std::vector<Color32> pixels;
            pixels.reserve(static_cast<std::size_t>(fw) * fh);
            for (int y = 0; y < fh; ++y) {
                const auto* row = &pixels_[static_cast<std::size_t>(oy + y) * width_ + ox];
                pixels.insert(pixels.end(), row, row + fw);
            }
            // A single frame keeps the plain name; otherwise frames count from 0, as in "walk:0"
            // and "walk:1".
            std::string name =
                header_.frames == 1 ? header_.name : header_.name + ":" + std::to_string(f);
            frames.emplace_back(std::move(name), fw, fh, std::move(pixels), pivot, header_.ppu);
        }
        return SpriteSheet(header_.name, std::move(frames));
    }

    void Report(int line, std::string reason) {
        // The limit counts only errors added since construction. failed_ is set even when the text
        // is dropped, so a full list can't make a bad file pass.
        if (static_cast<int>(errors_.size() - errorsBefore_) < SpriteLoader::kMaxErrors) {
            errors_.push_back({std::string(file_), line, std::move(reason)});
        }
        failed_ = true;
    }
    bool Failed() const { return failed_; }

    std::string_view file_;
    const Palette& palette_;
    std::vector<SpriteError>& errors_;
    std::size_t errorsBefore_;
    bool failed_ = false;
    Header header_;
    int width_ = 0;
    int height_ = 0;
    int firstGridLine_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace

std::optional<SpriteSheet> SpriteLoader::Parse(std::string_view text, std::string_view file,
                                               const Palette& palette,
                                               std::vector<SpriteError>& errors) {
    return Parser(file, palette, errors).Run(text);
}

}  // namespace platform
