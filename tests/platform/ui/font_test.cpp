/*
 * Checks the pixel font: the shipped font file loads and has a glyph for each printable character,
 * some glyphs have the expected pixels and advances, and broken font text is refused with a useful
 * message. Loading and parsing both return an optional and fill an error string, so the tests look
 * at the two together. The parser tests build their input in memory from a complete tiny font with
 * a single defect put in.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui_font.h"

namespace platform {
namespace {

TEST(PixelFont, ShippedFontDefinesEveryPrintableCharacter) {
    std::string error;
    const auto font =
        PixelFont::Load(std::string(TILERUN_SOURCE_DIR) + "/assets/fonts/pixel.font", error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_EQ(font->CellHeight(), 9);
    EXPECT_EQ(font->Baseline(), 7);
    // kLast must stay below the largest char value, or the increment would wrap and the loop would
    // never end.
    for (char c = PixelFont::kFirst; c <= PixelFont::kLast; ++c) {
        EXPECT_GT(font->GetGlyph(c).width, 0) << "'" << c << "'";
    }
    // The built-in copy is the same file.
    EXPECT_EQ(PixelFont::Default().GetGlyph('W').bits, font->GetGlyph('W').bits);
}

TEST(PixelFont, GlyphsReadAsAuthored) {
    const PixelFont& font = PixelFont::Default();
    // 'T': a full top bar and a centre stem.
    for (int x = 0; x < 5; ++x) {
        EXPECT_TRUE(font.Lit('T', x, 0));
    }
    // With the baseline at 7, row 6 is the last one above the descender rows 7 and 8, so this is
    // the foot of the stem, in the middle of columns 0 to 4.
    EXPECT_TRUE(font.Lit('T', 2, 6));
    EXPECT_FALSE(font.Lit('T', 0, 6));
    // 'g' reaches into the descender rows, 'a' does not.
    EXPECT_TRUE(font.Lit('g', 1, 8));
    EXPECT_FALSE(font.Lit('a', 1, 8));
    // Characters outside the font draw as '?'.
    EXPECT_EQ(font.GetGlyph('\x01').bits, font.GetGlyph('?').bits);
    EXPECT_EQ(font.Advance('i', 1, false), 2);
    EXPECT_EQ(font.Advance('A', 2, true), 14);
}

// Builds font text with a 2 x 2 glyph for each character from kFirst to kLast, leaving out `skip`,
// and puts `extra` at the end. The space is written as a word because a bare blank after "glyph"
// would be hard to tell from no name. `head` must declare cells 2 high to match the two rows
// written here.
std::string FullFontWith(const std::string& head, const std::string& extra, char skip = 0) {
    std::string text = head;
    for (char c = PixelFont::kFirst; c <= PixelFont::kLast; ++c) {
        if (c == skip) {
            continue;
        }
        text += c == ' ' ? "glyph space\n" : std::string("glyph ") + c + "\n";
        text += "#.\n.#\n";
    }
    return text + extra;
}

struct BadFont {
    const char* name;
    std::string text;
    const char* fragment;
};

TEST(PixelFont, RejectsBrokenFilesWithWhereAndWhy) {
    const std::string head = "palette . 0 # 1\ncell 2 baseline 2\n";
    // Cases that append a damaged B, C or D first skip the sound one; otherwise the parser could
    // complain about a duplicate instead of the damage. Row numbers in messages count from 1: the
    // lone "." under "#." is row 2.
    const BadFont cases[] = {
        {"missing glyph", FullFontWith(head, "", 'Q'), "glyph 'Q' is missing"},
        {"duplicate", FullFontWith(head, "glyph A\n#.\n.#\n"), "'A' defined twice"},
        {"ragged rows", FullFontWith(head, "", 'B') + "glyph B\n#.\n.\n",
         "row 2 is 1 wide, expected 2"},
        {"unknown pixel", FullFontWith(head, "", 'C') + "glyph C\n#x\n.#\n",
         "unknown pixel character 'x'"},
        {"short glyph", FullFontWith(head, "", 'D') + "glyph D\n#.\n", "has only 1 of 2 rows"},
        {"no palette", "cell 2 baseline 2\nglyph A\n#.\n.#\n", "glyph before the palette"},
        {"bad cell", "palette . 0 # 1\ncell 0 baseline 1\n", "cell must be"},
        {"stray line", head + "hello\n", "unexpected line 'hello'"},
        {"long name", head + "glyph AB\n#.\n.#\n", "one printable character"},
    };
    for (const BadFont& c : cases) {
        std::string error;
        EXPECT_FALSE(PixelFont::Parse(c.text, "test.font", error).has_value()) << c.name;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begin with the source name given to Parse.
        EXPECT_EQ(error.rfind("test.font", 0), 0u) << c.name << ": " << error;
    }
}

TEST(PixelFont, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(PixelFont::Load("/nonexistent/dir/x.font", error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace platform
