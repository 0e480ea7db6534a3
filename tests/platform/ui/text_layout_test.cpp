/*
 * Checks line breaking, alignment, styling, character substitution and clipping of the pixel font.
 * Layout and drawing are separate steps: Build splits text into lines of glyphs for a given width,
 * and Draw places them in a box through a painter. Some tests inspect the lines directly, while
 * others draw on black and measure the lit pixels. Expected values follow from the glyph sizes,
 * such as an 'I' 3 pixels wide and 7 high.
 */
#include <gtest/gtest.h>

#include "platform/ui_painter.h"
#include "platform/ui_text_layout.h"
#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::LitBounds;

constexpr Color32 kWhite{255, 255, 255, 255};

// Wraps at the box's own width, draws in white and returns the bounds of the pixels that are not
// black. The clear to black matters because the bounds count every other colour as text.
RectInt DrawInBox(std::string_view text, TextSettings s, RectInt box, int fbW = 40, int fbH = 40) {
    Framebuffer fb(fbW, fbH);
    fb.Clear({0, 0, 0, 255});
    UiPainter painter(fb);
    TextLayout::Build(text, s, box.width).Draw(painter, box, s, kWhite);
    return LitBounds(fb);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    TextSettings s;
    // "AB" is 5+1+5 = 11 pixels; a space advances 4, so "AB CD" needs 27.
    TextLayout two = TextLayout::Build("AB CD", s, 15);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].width, 11);
    // The space at the break is not carried over to the next line.
    EXPECT_EQ(two.lines[1].glyphs.front().c, 'C');
    // Lines are 10 rows apart and the last takes its 9-row cell, with no gap after it.
    EXPECT_EQ(two.height, 10 + 9);

    // Text exactly as wide as the limit still fits.
    TextLayout one = TextLayout::Build("AB CD", s, 27);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_EQ(one.width, 27);

    // Three letters take 5+1+5+1+5 = 17 pixels and a fourth would need 23, so the word breaks
    // after every third.
    TextLayout broken = TextLayout::Build("ABCDEFG", s, 20);
    ASSERT_EQ(broken.lines.size(), 3u);  // ABC / DEF / G
    EXPECT_EQ(broken.lines[2].glyphs.size(), 1u);

    s.wrap = false;
    EXPECT_EQ(TextLayout::Build("AB CD", s, 15).lines.size(), 1u);
    // An explicit newline breaks the line even with wrapping off.
    EXPECT_EQ(TextLayout::Build("A\nB", s, 15).lines.size(), 2u);
    EXPECT_TRUE(TextLayout::Build("", s, 15).lines.empty());
}

struct AlignCase {
    HorizontalAlign h;
    VerticalAlign v;
    int x;
    int y;
};

TEST(TextLayout, AlignsInsideTheBoxOnWholePixels) {
    // 'I' is 3 wide and 7 tall in a 9-row cell; box 21 x 30 at (5, 4).
    const RectInt box{5, 4, 21, 30};
    // Vertical placement uses the 9-row cell, not the 7 lit rows: bottom gives 30 - 9 = 21, and
    // middle gives 10.5, which becomes 10.
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 5, 4},
        {HorizontalAlign::Center, VerticalAlign::Top, 5 + 9, 4},
        {HorizontalAlign::Right, VerticalAlign::Top, 5 + 18, 4},
        {HorizontalAlign::Left, VerticalAlign::Middle, 5, 4 + 10},
        {HorizontalAlign::Center, VerticalAlign::Bottom, 5 + 9, 4 + 21},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 5 + 18, 4 + 21},
    };
    for (const AlignCase& c : cases) {
        TextSettings s;
        s.horizontal = c.h;
        s.vertical = c.v;
        const RectInt lit = DrawInBox("I", s, box);
        EXPECT_EQ(lit, (RectInt{c.x, c.y, 3, 7}))
            << static_cast<int>(c.h) << "," << static_cast<int>(c.v) << " got " << lit.x << ","
            << lit.y;
    }
}

TEST(TextLayout, ScaleAndBoldStayCrisp) {
    TextSettings s;
    s.scale = 2;
    EXPECT_EQ(DrawInBox("I", s, {0, 0, 40, 40}), (RectInt{0, 0, 6, 14}));
    s.scale = 1;
    s.bold = true;
    // Bold adds one column to the glyph and leaves its height alone.
    EXPECT_EQ(DrawInBox("I", s, {0, 0, 40, 40}), (RectInt{0, 0, 4, 7}));
    s.bold = false;
    s.richText = true;
    EXPECT_EQ(DrawInBox("<b>I</b>", s, {0, 0, 40, 40}), (RectInt{0, 0, 4, 7}));
    s.richText = false;
    // Without markup the tag is text.
    EXPECT_GT(DrawInBox("<b>I</b>", s, {0, 0, 40, 40}).width, 20);
}

TEST(TextLayout, ColourMarkupAndTruncation) {
    Framebuffer fb(40, 40);
    fb.Clear({0, 0, 0, 255});
    UiPainter painter(fb);
    TextSettings s;
    TextLayout::Build("<color=#ff0000>I</color>I", s, 40).Draw(painter, {0, 0, 40, 40}, s, kWhite);
    EXPECT_EQ(fb.At(1, 1), (Color32{255, 0, 0, 255}));
    // The first 'I' advances 4 pixels, so x 5 is the stem of the second one, after the colour tag
    // has closed.
    EXPECT_EQ(fb.At(5, 1), kWhite);

    // Two lines need 19 rows; a 15-row box keeps only the first when truncating.
    s.truncate = true;
    EXPECT_EQ(DrawInBox("I\nI", s, {0, 0, 40, 15}).height, 7);
    s.truncate = false;
    // The second line starts at row 10 and lights 7 rows, running past the 15-row box.
    EXPECT_EQ(DrawInBox("I\nI", s, {0, 0, 40, 15}).height, 17);
}

TEST(TextLayout, Utf8PunctuationBecomesAscii) {
    TextSettings s;
    // Joins the glyphs of all lines with nothing between them, so only the substituted characters
    // are compared.
    auto chars = [&](std::string_view text) {
        std::string out;
        for (const TextLine& line : TextLayout::Build(text, s, -1).lines) {
            for (const PlacedGlyph& g : line.glyphs) {
                out += g.c;
            }
        }
        return out;
    };
    EXPECT_EQ(chars("wrong\u2026 right?"), "wrong... right?");
    EXPECT_EQ(chars("it\u2019s \u201cok\u201d"), "it's \"ok\"");
    // A valid character with no replacement gives one '?', although it takes two bytes.
    EXPECT_EQ(chars("caf\u00e9"), "caf?");
    EXPECT_EQ(chars("bad\xff byte"), "bad? byte");
    // A sequence cut short gives one '?' for each leftover byte.
    EXPECT_EQ(chars("cut\xe2\x80"), "cut??");
}

TEST(TextLayout, ClipLimitsDrawing) {
    Framebuffer fb(40, 40);
    fb.Clear({0, 0, 0, 255});
    UiPainter painter(fb);
    // The text box stays 40 wide, so losing the third column of the 'I' is due to the clip alone.
    painter.SetClip({0, 0, 2, 40});
    TextSettings s;
    TextLayout::Build("I", s, 40).Draw(painter, {0, 0, 40, 40}, s, kWhite);
    EXPECT_EQ(LitBounds(fb), (RectInt{0, 0, 2, 7}));
}

}  // namespace
}  // namespace platform
