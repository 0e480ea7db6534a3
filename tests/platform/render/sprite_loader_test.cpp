/*
 * Checks how sprite and palette text is parsed and how loaded sprites are looked up by name. Both
 * parsers take text plus a file name, and on bad input return an empty result and append errors
 * that carry a line and a reason. The parser tests use text held in the code, while the
 * HouseAssets tests read the real asset folder through the static sprite store, whose root the
 * fixture sets and puts back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/log.h"
#include "platform/sprite_assets.h"
#include "platform/sprite_loader.h"

using namespace platform;

namespace {

// Knows only 'r' and 'g', so any other letter in a test grid, such as 'x' or 'z', is an unknown
// key.
Palette TwoColours() {
    Palette palette;
    palette.Add('r', "red", {255, 0, 0, 255});
    palette.Add('g', "green", {0, 255, 0, 255});
    return palette;
}

TEST(SpriteLoader, ReadsFramesAcrossWithPivotAndPpu) {
    // The text mixes in a comment line, a comment after a value, a CRLF ending, trailing spaces
    // and a blank last line. None of them may end up as pixels.
    const std::string text =
        "# two frames\n"
        "name: blink\n"
        "pivot: 1 0   # bottom middle\n"
        "frames: 2\n"
        "ppu: 8\n"
        "pixels:\n"
        "r.gg\r\n"
        "rrg.  \n"
        "\n";
    std::vector<SpriteError> errors;
    const auto sheet = SpriteLoader::Parse(text, "blink.sprite", TwoColours(), errors);
    ASSERT_TRUE(sheet) << (errors.empty() ? "" : errors.front().ToString());
    ASSERT_EQ(sheet->frameCount(), 2);
    // Frames lie side by side by default, so each 4-pixel row splits into 2 + 2. Frame 1 gets "gg"
    // from the first row and "g." from the second, which makes its pixel (1, 1) transparent.
    const Sprite& second = sheet->frame(1);
    EXPECT_EQ(second.name(), "blink:1");
    EXPECT_EQ(second.width(), 2);
    EXPECT_EQ(second.height(), 2);
    EXPECT_EQ(second.pivot(), (Vec2{1, 0}));
    EXPECT_EQ(second.pixelsPerUnit(), 8.0f);
    EXPECT_EQ(second.At(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(second.At(1, 1).a, 0);
    EXPECT_FALSE(second.opaque());
}

TEST(SpriteLoader, StackedFramesAndTheDefaultCentrePivot) {
    std::vector<SpriteError> errors;
    // With "layout: down" the two rows split by height, one row a frame. Each frame is then 2 by
    // 1, and the default pivot is half of that, (1, 0.5), in pixels.
    const auto sheet = SpriteLoader::Parse("name: s\nframes: 2\nlayout: down\npixels:\nrr\ngg\n",
                                           "s.sprite", TwoColours(), errors);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frame(1).At(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(sheet->frame(0).pivot(), (Vec2{1.0f, 0.5f}));
    EXPECT_TRUE(sheet->frame(0).opaque());

    errors.clear();
    // A pivot may be fractional and lie outside the frame: -1.25 is kept for a sprite one pixel
    // high.
    const auto offCentre = SpriteLoader::Parse("name: s\npivot: 0.5 -1.25\npixels:\nr\n",
                                               "s.sprite", TwoColours(), errors);
    ASSERT_TRUE(offCentre);
    EXPECT_EQ(offCentre->frame(0).pivot(), (Vec2{0.5f, -1.25f}));
}

// One faulty sprite text, with the line its first error must name and a piece of text the reason
// must contain.
struct BadSprite {
    const char* what;
    const char* text;
    int line;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSprite. Without it a failing case prints as raw bytes.
void PrintTo(const BadSprite& c, std::ostream* out) {
    *out << c.what;
}

// Test names may hold only letters, digits and underscores, so "bad name" becomes "bad_name".
// Labels must still differ after that, since names within a suite have to be unique. The cast is
// needed because isalnum is undefined for negative char values.
std::string CaseName(const testing::TestParamInfo<BadSprite>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

class SpriteLoaderErrors : public testing::TestWithParam<BadSprite> {};

TEST_P(SpriteLoaderErrors, ReportFileLineAndReason) {
    const BadSprite& c = GetParam();
    std::vector<SpriteError> errors;
    const auto sheet = SpriteLoader::Parse(c.text, "bad.sprite", TwoColours(), errors);
    EXPECT_FALSE(sheet) << c.what;
    // Stops before front(), which is undefined on an empty vector.
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_EQ(errors.front().file, "bad.sprite");
    EXPECT_EQ(errors.front().line, c.line) << errors.front().ToString();
    EXPECT_NE(errors.front().reason.find(c.reason), std::string::npos) << errors.front().ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteLoaderErrors,
    testing::Values(
        BadSprite{"unknown key", "name: a\npixels:\nrr\nrx\n", 4,
                  "unknown palette key 'x' at column 2"},
        BadSprite{"ragged", "name: a\npixels:\nrrr\nrr\n", 4, "ragged row: 2 pixels, expected 3"},
        BadSprite{"blank inside", "name: a\npixels:\nrr\n\nrr\n", 4, "blank row"},
        BadSprite{"no grid", "name: a\npivot: 1 1\n", 2, "no \"pixels:\" line"},
        BadSprite{"empty grid", "name: a\npixels:\n\n", 2, "empty pixel grid"},
        BadSprite{"no name", "pixels:\nrr\n", 1, "missing \"name:\""},
        BadSprite{"bad name", "name: ../up\npixels:\nr\n", 1, "name must be"},
        BadSprite{"unknown header", "name: a\ncolour: red\npixels:\nr\n", 2, "unknown header key"},
        BadSprite{"twice", "name: a\nname: b\npixels:\nr\n", 2, "given twice"},
        BadSprite{"pivot", "name: a\npivot: 1\npixels:\nr\n", 2, "pivot must be two numbers"},
        BadSprite{"pivot not a number", "name: a\npivot: 1..2 x\npixels:\nr\n", 2,
                  "pivot must be two numbers"},
        BadSprite{"frames zero", "name: a\nframes: 0\npixels:\nr\n", 2, "frames must be"},
        BadSprite{"ppu", "name: a\nppu: -4\npixels:\nr\n", 2, "ppu must be"},
        BadSprite{"layout", "name: a\nlayout: sideways\npixels:\nr\n", 2, "layout must be"},
        BadSprite{"uneven frames", "name: a\nframes: 2\npixels:\nrrr\n", 4, "does not split"},
        BadSprite{"no colon", "name: a\nhello\npixels:\nr\n", 2, "expected \"key: value\""}),
    CaseName);

TEST(SpriteLoader, ListsEveryBadRowButStopsAtTheCap) {
    std::string text = "name: a\npixels:\n";
    for (int i = 0; i < 50; ++i) {
        text += "rz\n";
    }
    std::vector<SpriteError> errors;
    EXPECT_FALSE(SpriteLoader::Parse(text, "a.sprite", TwoColours(), errors));
    EXPECT_EQ(static_cast<int>(errors.size()), SpriteLoader::kMaxErrors);
    EXPECT_EQ(errors[1].line, 4);
}

struct BadPalette {
    const char* text;
    int line;
    const char* reason;
};

TEST(Palette, ParseErrorsNameTheLine) {
    const BadPalette cases[] = {
        {"r #ff0000 red\nr #00ff00 green\n", 2, "duplicate key 'r'"},
        {"r #ff0000 red\ng #00ff00 red\n", 2, "duplicate name"},
        {". #ff0000 dot\n", 1, "key must be"},
        {"rr #ff0000 red\n", 1, "key must be"},
        {"r #ff00 red\n", 1, "bad colour"},
        {"r #gg0000 red\n", 1, "bad colour"},
        {"r #ff0000\n", 1, "expected"},
        {"# nothing\n", 0, "no colours"},
    };
    for (const auto& c : cases) {
        std::vector<SpriteError> errors;
        EXPECT_FALSE(Palette::Parse(c.text, "p.txt", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().line, c.line) << c.text;
        EXPECT_NE(errors.front().reason.find(c.reason), std::string::npos)
            << errors.front().ToString();
    }
    std::string full;
    for (int i = 0; i < 33; ++i) {
        full +=
            std::string(1, static_cast<char>('A' + i)) + " #000000 c" + std::to_string(i) + "\n";
    }
    std::vector<SpriteError> errors;
    EXPECT_FALSE(Palette::Parse(full, "p.txt", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().line, 33);
}

class HouseAssets : public testing::Test {
protected:
    void SetUp() override { Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets"); }
    void TearDown() override { Sprites::SetRoot("assets"); }
};

TEST_F(HouseAssets, PaletteAndEverySpriteLoadCleanly) {
    const Palette& palette = Sprites::palette();
    EXPECT_GT(palette.Size(), 16);
    EXPECT_LE(palette.Size(), Palette::kMaxColours);
    EXPECT_EQ(palette.FindByName("black"), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(palette.FindByName("white"), (Color32{255, 255, 255, 255}));
    // Joined into one string so that a failure prints the full list of errors, not just a count.
    std::string all;
    for (const auto& error : Sprites::LoadAll()) {
        all += error.ToString() + "\n";
    }
    EXPECT_EQ(all, "");
    for (const char* name : {"crate", "ball", "ground", "hero"}) {
        EXPECT_NE(Sprites::Load(name), nullptr) << name;
    }
    EXPECT_EQ(Sprites::LoadFrames("hero").size(), 2u);
    EXPECT_EQ(Sprites::Load("hero:1")->name(), "hero:1");
    EXPECT_EQ(Sprites::Load("crate")->width(), 16);
}

TEST_F(HouseAssets, MissingOrBadNamesAreLoggedOnceAndAnswerNull) {
    LogCapture capture;
    EXPECT_EQ(Sprites::Load("no_such_sprite"), nullptr);
    EXPECT_EQ(Sprites::Load("no_such_sprite"), nullptr);
    // The repeated lookup adds no second entry, so a sprite asked for each frame does not flood
    // the log.
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no_such_sprite.sprite: cannot read the file"));
    EXPECT_EQ(Sprites::Load("../palette"), nullptr);
    // Frame numbers past the end, and suffixes that are not numbers, answer null; they do not fall
    // back to frame 0.
    EXPECT_EQ(Sprites::Load("hero:7"), nullptr);
    EXPECT_EQ(Sprites::Load("hero:x"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no such frame"));
}

TEST_F(HouseAssets, SpritesAddedInCodeAreFoundByName) {
    Sprite dot("dot", 1, 1, {Color32{1, 2, 3, 255}}, {0, 0});
    const Sprite* added = Sprites::Add(SpriteSheet("dot", {dot}));
    EXPECT_EQ(Sprites::Load("dot"), added);
    EXPECT_EQ(added->At(0, 0), (Color32{1, 2, 3, 255}));
    // Replacing it keeps the old frames readable for renderers that still hold them.
    Sprite other("dot", 1, 1, {Color32{9, 9, 9, 255}}, {0, 0});
    const Sprite* replaced = Sprites::Add(SpriteSheet("dot", {other}));
    // The name now leads to the new sheet, but pointers handed out earlier are not redirected.
    EXPECT_EQ(Sprites::Load("dot"), replaced);
    EXPECT_EQ(added->At(0, 0), (Color32{1, 2, 3, 255}));
}

}  // namespace
