/*
 * Turns a text description of a bitmap font into glyphs made of per-pixel flags, and answers
 * drawing queries about them. Load and Default both feed Parse, which either returns a font with
 * every character from kFirst to kLast or returns nothing and fills the error. In the text, the
 * palette and cell lines must come before the first glyph, since they decide how its rows are
 * read. Lit and Advance reach their glyph through GetGlyph, so characters outside the range are
 * treated alike in both.
 */
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/ui_font.h"

namespace platform {

// Generated at configure time from assets/fonts/pixel.font.
extern const char* const kEmbeddedPixelFont;

namespace {

// The result is a view into the argument, so it lives no longer than that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Where(std::string_view file, int line, const std::string& reason) {
    return std::string(file) + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

std::optional<PixelFont> PixelFont::Parse(std::string_view text, std::string_view file,
                                          std::string& error) {
    PixelFont font;
    // Zero marks a palette that has not been read yet; the glyph branch checks for it.
    char off = 0;
    char on = 0;
    bool haveCell = false;
    // Indexed by character minus kFirst; catches duplicates while reading and gaps at the end.
    std::array<bool, kLast - kFirst + 1> defined{};

    int lineNumber = 0;
    std::size_t pos = 0;
    // Shared by the main loop and the glyph rows, so both advance the same position and line
    // number. A last line without a newline still counts, while a final newline adds no empty
    // line. The carriage return is dropped because it would otherwise make each row of a CRLF file
    // one pixel too wide.
    auto nextLine = [&](std::string_view& out) {
        if (pos >= text.size()) {
            return false;
        }
        const std::size_t end = text.find('\n', pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        out = text.substr(pos, stop - pos);
        if (!out.empty() && out.back() == '\r') {
            out.remove_suffix(1);
        }
        // May step past the end of the text, which is why the check above uses >= and not ==.
        pos = stop + 1;
        ++lineNumber;
        return true;
    };
    auto fail = [&](int line, const std::string& reason) {
        error = Where(file, line, reason);
        return std::nullopt;
    };

    std::string_view line;
    while (nextLine(line)) {
        const std::string_view trimmed = Trim(line);
        // Comments and blank lines are skipped only here, between entries. Glyph rows are read
        // raw, so '#' can serve as a pixel character.
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        if (trimmed.starts_with("palette ")) {
            // "palette <off> 0 <on> 1": which characters mean unlit and lit.
            std::istringstream in{std::string(trimmed.substr(8))};
            std::string a, av, b, bv;
            if (!(in >> a >> av >> b >> bv) || a.size() != 1 || b.size() != 1 || av != "0" ||
                bv != "1" || a == b) {
                return fail(lineNumber, "palette must be '<off> 0 <on> 1' with two characters");
            }
            off = a[0];
            on = b[0];
            continue;
        }
        if (trimmed.starts_with("cell ")) {
            std::istringstream in{std::string(trimmed.substr(5))};
            std::string word;
            int cell = 0;
            int baseline = 0;
            if (!(in >> cell >> word >> baseline) || word != "baseline" || cell < 1 || cell > 32 ||
                baseline < 1 || baseline > cell) {
                return fail(lineNumber, "cell must be 'cell <rows 1..32> baseline <1..rows>'");
            }
            font.cellHeight_ = cell;
            font.baseline_ = baseline;
            haveCell = true;
            continue;
        }
        // Matched without a trailing space so that a bare "glyph" gets the message about its name,
        // not the one about an unexpected line.
        if (trimmed.starts_with("glyph")) {
            if (off == 0) {
                return fail(lineNumber, "glyph before the palette line");
            }
            if (!haveCell) {
                return fail(lineNumber, "glyph before the cell line");
            }
            const std::string_view name =
                trimmed.size() > 6 && trimmed[5] == ' ' ? trimmed.substr(6) : std::string_view{};
            char c = 0;
            // Spelled out because trimming would remove a literal space at the end of the line.
            if (name == "space") {
                c = ' ';
            } else if (name.size() == 1 && name[0] > kFirst && name[0] <= kLast) {
                c = name[0];
            } else {
                return fail(lineNumber, "glyph name must be one printable character or 'space'");
            }
            const int index = c - kFirst;
            if (defined[index]) {
                return fail(lineNumber, std::string("glyph '") + c + "' defined twice");
            }
            // Kept so that a file ending in the middle of a glyph is reported at the glyph's
            // heading.
            const int glyphLine = lineNumber;
            Glyph glyph;
            for (int row = 0; row < font.cellHeight_; ++row) {
                std::string_view rowText;
                // Rows are not trimmed, so an indent or trailing space counts as a pixel character
                // and is rejected.
                if (!nextLine(rowText)) {
                    return fail(glyphLine, std::string("glyph '") + c + "' has only " +
                                               std::to_string(row) + " of " +
                                               std::to_string(font.cellHeight_) + " rows");
                }
                if (rowText.empty()) {
                    return fail(lineNumber, std::string("glyph '") + c + "' row " +
                                                std::to_string(row + 1) + " is empty");
                }
                if (row == 0) {
                    // The first row sets the width the others must match; different glyphs may
                    // have different widths.
                    glyph.width = static_cast<int>(rowText.size());
                    if (glyph.width > 16) {
                        return fail(lineNumber, "glyph wider than 16 pixels");
                    }
                } else if (static_cast<int>(rowText.size()) != glyph.width) {
                    return fail(lineNumber, std::string("glyph '") + c + "' row " +
                                                std::to_string(row + 1) + " is " +
                                                std::to_string(rowText.size()) +
                                                " wide, expected " + std::to_string(glyph.width));
                }
                for (char p : rowText) {
                    if (p != off && p != on) {
                        return fail(lineNumber, std::string("unknown pixel character '") + p +
                                                    "' in glyph '" + c + "'");
                    }
                    // Stored row by row, so pixel (x, y) is at y * width + x, the index Lit uses.
                    glyph.bits.push_back(p == on ? 1 : 0);
                }
            }
            font.glyphs_[index] = std::move(glyph);
            defined[index] = true;
            continue;
        }
        return fail(lineNumber, "unexpected line '" + std::string(trimmed) + "'");
    }

    // Reports the first missing character; there is no line number to give for something absent.
    for (int i = 0; i < static_cast<int>(defined.size()); ++i) {
        if (!defined[i]) {
            const char c = static_cast<char>(kFirst + i);
            error = std::string(file) + ": glyph '" +
                    (c == ' ' ? std::string("space") : std::string(1, c)) + "' is missing";
            return std::nullopt;
        }
    }
    return font;
}

std::optional<PixelFont> PixelFont::Load(const std::string& path, std::string& error) {
    // Binary mode keeps the bytes as they are; Parse deals with carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lasts until Parse returns, and the font copies what it needs, so no
    // view outlives it.
    return Parse(text.str(), path, error);
}

const PixelFont& PixelFont::Default() {
    // Initialised on the first call and shared afterwards, so parsing, and any failure message,
    // happens once.
    static const PixelFont font = [] {
        std::string error;
        if (auto parsed = Parse(kEmbeddedPixelFont, "assets/fonts/pixel.font", error)) {
            return *std::move(parsed);
        }
        // The build embeds a tested file, so this only happens to a broken checkout: show
        // boxes rather than nothing, and say why.
        Logger::LogError("[UI] built-in font is broken: " + error);
        PixelFont boxes;
        boxes.cellHeight_ = 7;
        boxes.baseline_ = 7;
        for (Glyph& g : boxes.glyphs_) {
            g.width = 5;
            // 35 is 5 columns by 7 rows. The loops light just the border: columns 0 and 4, rows 0
            // and 6.
            g.bits.assign(35, 0);
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 5; ++x) {
                    g.bits[y * 5 + x] = (x == 0 || y == 0 || x == 4 || y == 6) ? 1 : 0;
                }
            }
        }
        return boxes;
    }();
    return font;
}

// Never fails: a character outside the font's range is replaced by the glyph for '?'.
const Glyph& PixelFont::GetGlyph(char c) const {
    if (c < kFirst || c > kLast) {
        c = '?';
    }
    return glyphs_[c - kFirst];
}

bool PixelFont::Lit(char c, int x, int y) const {
    const Glyph& g = GetGlyph(c);
    // Pixels outside the glyph read as unlit, so a caller may probe past its edges. Inside, (2, 3)
    // in a glyph 5 wide reads index 17.
    if (x < 0 || y < 0 || x >= g.width || y >= cellHeight_) {
        return false;
    }
    return g.bits[static_cast<std::size_t>(y) * g.width + x] != 0;
}

int PixelFont::Advance(char c, int scale, bool bold) const {
    // One blank column follows each glyph, and bold takes one more. At scale 2 a glyph 5 wide
    // advances 12 pixels, or 14 in bold.
    return (GetGlyph(c).width + 1 + (bold ? 1 : 0)) * scale;
}

}  // namespace platform
