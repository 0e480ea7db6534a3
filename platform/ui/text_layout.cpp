/*
 * Turns a string into positioned glyphs and paints them as filled rectangles. Style() first
 * resolves tags and non-ASCII bytes into a flat list of characters, each with its own bold flag
 * and colour. Build() breaks that list into lines through LineBuilder, and Draw() aligns and
 * paints them. Both work out scale and line step from the settings they are handed, so Draw()
 * needs the same settings that Build() was given.
 */
#include "platform/ui_text_layout.h"

#include <algorithm>

#include "platform/ui_painter.h"

namespace platform {

namespace {

// colour is empty outside colour tags, which lets Draw() fill in the base colour later.
struct StyledChar {
    char c;
    bool bold;
    std::optional<Color32> colour;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes six or eight hex digits and rejects the whole string on one bad digit. FF8000 gives 255,
// 128, 0 and keeps the preset alpha of 255.
std::optional<Color32> ParseHexColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    std::uint8_t channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        channel[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32{channel[0], channel[1], channel[2], channel[3]};
}

// The font is ASCII; UTF-8 text (typographic punctuation from translators and designers)
// is shown with the nearest ASCII, anything else as '?'. `length` receives the bytes used.
std::string_view NonAsciiReplacement(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t need = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        need = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 4;
        cp = lead & 0x07;
    }
    // One byte is assumed until the sequence proves whole, so after a malformed one the caller
    // resumes at the very next byte and loses no valid text.
    length = 1;
    if (need == 0 || at + need > text.size()) {
        return "?";
    }
    for (std::size_t k = 1; k < need; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return "?";
        }
        // Each continuation byte adds six bits: E2 80 99 goes from 0x2 to 0x80 to 0x2019, a right
        // single quote.
        cp = (cp << 6) | (next & 0x3F);
    }
    length = need;
    switch (cp) {
        case 0x00A0:
            return " ";
        case 0x2018:
        case 0x2019:
            return "'";
        case 0x201C:
        case 0x201D:
            return "\"";
        case 0x2013:
        case 0x2014:
            return "-";
        case 0x2026:
            return "...";
        case 0x00D7:
            return "x";
        default:
            return "?";
    }
}

std::vector<StyledChar> Style(std::string_view text, const TextSettings& settings) {
    std::vector<StyledChar> out;
    // This is enough for any input: a tag adds no characters, and a replacement is no longer than
    // the bytes it stands for, even the three dots.
    out.reserve(text.size());
    // A depth rather than a flag, so nested bold ends with the outermost closing tag; a stray
    // closing tag leaves it at zero.
    int boldDepth = 0;
    std::vector<Color32> colours;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (settings.richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag == "/color") {
                    if (!colours.empty())
                        colours.pop_back();
                } else if (tag.starts_with("color=#")) {
                    if (auto c = ParseHexColour(tag.substr(7))) {
                        colours.push_back(*c);
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                }
                // An unknown or malformed tag falls through, so its '<' is printed as text and the
                // scan goes on from the character after it, where another tag may begin.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        std::optional<Color32> colour;
        if (!colours.empty()) {
            colour = colours.back();
        }
        const bool bold = settings.bold || boldDepth > 0;
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            std::size_t length = 1;
            for (char c : NonAsciiReplacement(text, i, length)) {
                out.push_back({c, bold, colour});
            }
            // The loop's own ++i steps over the last byte.
            i += length - 1;
            continue;
        }
        out.push_back({text[i], bold, colour});
    }
    return out;
}

// Collects one line at a time and hands it to the layout in Finish(). pen_ is where the next glyph
// starts, in scaled pixels from the line's left edge. The font and the layout are held by
// reference, so both must outlive the builder.
class LineBuilder {
public:
    LineBuilder(const TextSettings& s, TextLayout& layout)
        : font_(s.Font()), scale_(std::max(1, s.scale)), layout_(layout) {}

    int Advance(const StyledChar& c) const { return font_.Advance(c.c, scale_, c.bold); }
    // Lit width of a run: its advances minus the one-pixel gap after the last glyph.
    int Extent(int advanceSum) const { return std::max(0, advanceSum - scale_); }

    void Add(const StyledChar& c) {
        line_.glyphs.push_back({c.c, c.bold, c.colour, pen_});
        pen_ += Advance(c);
    }
    int pen() const { return pen_; }
    bool empty() const { return line_.glyphs.empty(); }
    void Finish() {
        // Spaces at the end of a line take no room when aligning.
        while (!line_.glyphs.empty() && line_.glyphs.back().c == ' ') {
            // The pen goes back to where the removed space began, so the width ends at the last
            // visible glyph.
            pen_ = line_.glyphs.back().x;
            line_.glyphs.pop_back();
        }
        line_.width = Extent(pen_);
        layout_.width = std::max(layout_.width, line_.width);
        layout_.lines.push_back(std::move(line_));
        // A moved-from line has no promised contents, so it is reset before the next use.
        line_ = {};
        pen_ = 0;
    }

private:
    const PixelFont& font_;
    int scale_;
    TextLayout& layout_;
    TextLine line_;
    int pen_ = 0;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings, int maxWidth) {
    TextLayout layout;
    const std::vector<StyledChar> chars = Style(text, settings);
    LineBuilder line(settings, layout);
    // A negative maxWidth means no limit.
    const bool wrap = settings.wrap && maxWidth >= 0;

    std::size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].c == '\n') {
            line.Finish();
            ++i;
            continue;
        }
        if (chars[i].c == ' ') {
            // A space that starts a wrapped line is swallowed; one inside a line is kept.
            if (!(wrap && line.empty() && !layout.lines.empty())) {
                line.Add(chars[i]);
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        int wordAdvance = 0;
        while (end < chars.size() && chars[end].c != ' ' && chars[end].c != '\n') {
            wordAdvance += line.Advance(chars[end]);
            ++end;
        }
        // A word that does not fit behind what is already there moves down whole. With scale 1,
        // the pen at 30 and a word advancing 20, the extent is 49: it stays at maxWidth 49 and
        // wraps at 48.
        if (wrap && !line.empty() && line.Extent(line.pen() + wordAdvance) > maxWidth) {
            line.Finish();
        }
        // The first character on a line goes in even if it is wider than the box, so a box
        // narrower than a glyph gets one character per line and no blank lines.
        for (std::size_t k = i; k < end; ++k) {
            // A word wider than the box is broken between characters.
            if (wrap && !line.empty() &&
                line.Extent(line.pen() + line.Advance(chars[k])) > maxWidth) {
                line.Finish();
            }
            line.Add(chars[k]);
        }
        i = end;
    }
    // A final newline opens one more, empty line, so an "a" followed by a newline gives two. Empty
    // text also gets a line here, which the next step removes, leaving a height of 0.
    if (!line.empty() || layout.lines.empty() || (!chars.empty() && chars.back().c == '\n')) {
        line.Finish();
    }
    if (chars.empty()) {
        layout.lines.clear();
    }

    const int scale = std::max(1, settings.scale);
    const int n = static_cast<int>(layout.lines.size());
    const int lineStep = settings.Font().LineHeight(scale) + settings.lineSpacing * scale;
    // The last line counts its cell height and not a full step, so spacing lies between lines
    // only: three lines with step 10 and cell 8 give 28.
    layout.height = n == 0 ? 0 : (n - 1) * lineStep + settings.Font().CellHeight() * scale;
    return layout;
}

void TextLayout::Draw(UiPainter& painter, RectInt box, const TextSettings& settings,
                      Color32 colour) const {
    if (lines.empty() || colour.a == 0) {
        return;
    }
    const PixelFont& font = settings.Font();
    const int scale = std::max(1, settings.scale);
    const int lineStep = font.LineHeight(scale) + settings.lineSpacing * scale;
    const int cell = font.CellHeight() * scale;

    // With truncation only whole lines that fit are kept, and alignment uses what is kept.
    int count = static_cast<int>(lines.size());
    if (settings.truncate) {
        // A box 25 high with cell 8 and step 10 keeps 1 + 17 / 10 = 2 lines, 18 high; a third
        // would need 28.
        count = box.height < cell ? 0 : std::min(count, 1 + (box.height - cell) / lineStep);
    }
    if (count == 0) {
        return;
    }
    const int blockHeight = (count - 1) * lineStep + cell;
    int top = box.y;
    if (settings.vertical == VerticalAlign::Middle) {
        top = box.y + (box.height - blockHeight) / 2;
    } else if (settings.vertical == VerticalAlign::Bottom) {
        top = box.y + box.height - blockHeight;
    }

    const RectInt clip = painter.clip();
    for (int l = 0; l < count; ++l) {
        const TextLine& line = lines[l];
        int left = box.x;
        // For a line wider than the box the difference is negative, so it sticks out on both sides
        // when centred and on the left when right-aligned.
        if (settings.horizontal == HorizontalAlign::Center) {
            left = box.x + (box.width - line.width) / 2;
        } else if (settings.horizontal == HorizontalAlign::Right) {
            left = box.x + box.width - line.width;
        }
        const int y0 = top + l * lineStep;
        if (y0 >= clip.y + clip.height || y0 + cell <= clip.y) {
            continue;
        }
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.c == ' ') {
                continue;
            }
            const Glyph& glyph = font.GetGlyph(g.c);
            Color32 c = g.colour.value_or(colour);
            // A tag's colour replaces the base colour but still fades with its alpha, rounded to
            // the nearest step: 255 with 128 gives 128.
            if (g.colour) {
                c.a = static_cast<std::uint8_t>((c.a * colour.a + 127) / 255);
            }
            const int x0 = left + g.x;
            // Bold needs one more column, for the shifted copy of the glyph's last one.
            const int drawWidth = glyph.width + (g.bold ? 1 : 0);
            for (int gy = 0; gy < font.CellHeight(); ++gy) {
                // Bold doubles each lit pixel one column to the right.
                const auto lit = [&](int gx) {
                    return (gx < glyph.width && glyph.bits[gy * glyph.width + gx]) ||
                           (g.bold && gx > 0 && glyph.bits[gy * glyph.width + gx - 1]);
                };
                // A run of lit pixels is one rectangle: the same pixels as one per font pixel,
                // since the rectangles never overlap, at a fraction of the calls.
                for (int gx = 0; gx < drawWidth;) {
                    if (!lit(gx)) {
                        ++gx;
                        continue;
                    }
                    int end = gx + 1;
                    while (end < drawWidth && lit(end)) {
                        ++end;
                    }
                    // Three lit pixels in a row at scale 2 become one rectangle, 6 wide and 2
                    // high.
                    painter.FillRect({x0 + gx * scale, y0 + gy * scale, (end - gx) * scale, scale},
                                     c);
                    gx = end;
                }
            }
        }
    }
}

}  // namespace platform
