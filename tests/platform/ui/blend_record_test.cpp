// A kept interface blends the colours it noted for a pixel over whatever world comes, instead of
// drawing the interface again there: what it noted must be what the painter does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/sprite_sheet.h"
#include "platform/ui/blend_record.h"
#include "platform/ui_painter.h"
#include "platform/ui_text_layout.h"

namespace platform {
namespace {

using ui_detail::BlendRecord;

// A world different under nearly every pixel: a fixed scramble, so no blend lines up with it.
Framebuffer Noise(std::uint32_t seed, int width, int height) {
    Framebuffer fb(width, height);
    std::uint32_t s = seed;
    for (Color32& p : fb.Pixels()) {
        // Unsigned overflow wraps, so the sequence is well defined and the same seed gives the
        // same picture on any platform.
        s = s * 1664525u + 1013904223u;
        // Takes the upper three bytes, because the low bits of such a generator repeat after very
        // few steps. Alpha is 255, so the world itself is opaque.
        p = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16),
             static_cast<std::uint8_t>(s >> 8), 255};
    }
    return fb;
}

// Replays a chain from the bottom colour up. The pixel is taken by value, so the caller's world
// stays as it was, and an empty chain returns it unchanged.
Color32 Over(Color32 below, std::span<const Color32> chain) {
    for (const Color32 c : chain) {
        BlendOver(below, c);
    }
    return below;
}

TEST(BlendRecord, NotesUpToThreeColoursStraightOverTheWorld) {
    constexpr Color32 kShade{10, 20, 30, 100};
    constexpr Color32 kTint{200, 100, 0, 60};
    constexpr Color32 kSolid{1, 2, 3, 255};
    constexpr Color32 kClear{9, 9, 9, 0};
    struct Case {
        const char* what;
        std::vector<Color32> blends;
        // What the record should hold afterwards, bottom colour first.
        std::vector<Color32> chain;
    };
    // An empty chain has several causes: nothing visible was blended, an opaque colour hid the
    // world and fixed the pixel, or more than three colours stacked up. The last two persist, so a
    // shade added afterwards does not start a new chain.
    const Case cases[] = {
        {"untouched", {}, {}},
        {"a clear colour changes nothing", {kClear}, {}},
        {"one shade", {kShade}, {kShade}},
        {"three in order", {kShade, kTint, kShade}, {kShade, kTint, kShade}},
        {"a clear one among them", {kShade, kClear, kTint}, {kShade, kTint}},
        {"four are too many", {kShade, kTint, kShade, kTint}, {}},
        {"too many stay too many", {kShade, kTint, kShade, kTint, kShade}, {}},
        {"opaque is fixed", {kSolid}, {}},
        {"a shade over opaque is fixed", {kSolid, kShade}, {}},
        {"opaque over shades is fixed", {kShade, kTint, kSolid, kShade}, {}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, since a pixel that overflowed or became fixed would stay
        // so for the next one.
        BlendRecord record;
        // Four pixels wide and three high, so index 5 is the second pixel of the second row.
        record.Resize(4, 3);
        for (const Color32 colour : c.blends) {
            // Takes a start index and a length: a run of two from 5 covers pixels 5 and 6.
            record.Blend(5, 2, colour);
        }
        for (const std::size_t at : {std::size_t{5}, std::size_t{6}}) {
            const std::span<const Color32> chain = record.Chain(at);
            // The form of std::equal that takes both ends also fails when the lengths differ, so a
            // missing or surplus colour is noticed.
            EXPECT_TRUE(std::equal(chain.begin(), chain.end(), c.chain.begin(), c.chain.end()))
                << c.what;
        }
        // Pixels 4 and 7 lie just outside the run and must not have been touched.
        EXPECT_TRUE(record.Chain(4).empty()) << c.what;
        EXPECT_TRUE(record.Chain(7).empty()) << c.what;
        // The rectangle is x, y, width, height: the whole second row, indices 4 to 7.
        record.Forget({0, 1, 4, 1});
        EXPECT_TRUE(record.Chain(5).empty()) << c.what << ", forgotten";
    }
}

// A run of any length blends each pixel exactly as one blend does, the ends of the run included.
TEST(BlendRecord, ARunBlendsEveryPixelAsOneBlendDoes) {
    const Framebuffer world = Noise(3, 40, 1);
    // The alphas include both extremes, 0 and 255, and their neighbours 1 and 254, where rounding
    // or a shortcut is most likely to differ.
    const Color32 colours[] = {{255, 255, 255, 1}, {0, 0, 0, 254},     {9, 200, 77, 128},
                               {250, 120, 30, 37}, {40, 80, 160, 255}, {1, 2, 3, 0}};
    for (const Color32 colour : colours) {
        // Lengths up to 33 take in 4, 8, 16 and 32 and one past each, where code working on
        // several pixels at a time would have a remainder.
        for (int count = 1; count <= 33; ++count) {
            Framebuffer run = world;
            // Starting at 3 leaves untouched pixels before the run, and the longest one ends
            // before pixel 36 of 40, so writing past either end shows up.
            ui_detail::BlendRun(run.Pixels().data() + 3, count, colour);
            for (int x = 0; x < world.Width(); ++x) {
                Color32 expected = world.At(x, 0);
                if (x >= 3 && x < 3 + count) {
                    BlendOver(expected, colour);
                }
                ASSERT_EQ(run.At(x, 0), expected)
                    << "count " << count << ", alpha " << int{colour.a} << ", pixel " << x;
            }
        }
    }
}

// Every way the painter changes pixels, recorded and then blended over two worlds, against the
// painter drawing straight over them. A pixel whose chain is empty must come out the same over
// both worlds, unless more colours stacked there than a record holds.
TEST(BlendRecord, TheRecordedBlendsMakeWhatThePainterDraws) {
    constexpr int kWidth = 90;
    constexpr int kHeight = 70;
    // Opaque stretches long enough to be copied as such, soft and clear pixels.
    const std::uint8_t alpha[5][6] = {{255, 255, 255, 255, 255, 255},
                                      {255, 255, 255, 0, 128, 37},
                                      {0, 0, 90, 90, 90, 0},
                                      {37, 255, 255, 255, 255, 200},
                                      {255, 0, 255, 0, 255, 0}};
    std::vector<Color32> artPixels;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The largest values are 200 in both channels, so the casts lose nothing. Red tells
            // the columns apart and green the rows.
            artPixels.push_back({static_cast<std::uint8_t>(40 * x),
                                 static_cast<std::uint8_t>(50 * y), 90, alpha[y][x]});
        }
    }
    // The draw functions below keep a pointer to this sprite, so it has to outlive them.
    const Sprite art("art", 6, 5, std::move(artPixels), {3.0f, 2.5f});
    struct Case {
        const char* what;
        std::function<void(UiPainter&)> draw;
        // Set where some pixels receive more colours than a record holds, so that their empty
        // chains are expected.
        bool stacksDeeper = false;
    };
    const auto image = [&](RectInt rect, Color32 colour, bool sprite) {
        ImageDraw d;
        d.rect = rect;
        d.colour = colour;
        d.sprite = sprite ? &art : nullptr;
        return d;
    };
    const Case cases[] = {
        {"a translucent fill",
         [](UiPainter& p) {
             p.FillRect({5, 6, 70, 30}, {20, 40, 60, 140});
         }},
        {"a shade over a solid panel, clipped",
         [](UiPainter& p) {
             p.SetClip({0, 0, 60, 60});
             // The solid panel fixes x and y from 10 to 49, and the shade on top of it leaves it
             // fixed. Only beside the panel, at x 0 to 9 and 50 to 59, does the shade form a
             // chain, as the clip ends at 60.
             p.FillRect({10, 10, 40, 40}, {200, 10, 10, 255});
             p.FillRect({0, 20, 90, 20}, {0, 0, 0, 90});
         }},
        {"three shades stacked",
         [](UiPainter& p) {
             p.FillRect({0, 0, 80, 60}, {20, 40, 60, 140});
             p.FillRect({10, 10, 60, 40}, {250, 250, 0, 33});
             // Where the three rectangles overlap, at x 20 to 59 and y 20 to 39, the chain is
             // exactly full.
             p.FillRect({20, 20, 40, 20}, {0, 90, 250, 201});
         }},
        {"four shades stacked",
         [](UiPainter& p) {
             for (int i = 0; i < 4; ++i) {
                 // The rectangles shift by 5 each time, so the four of them overlap at x 15 to 59
                 // and y 15 to 49, one colour more than fits.
                 p.FillRect({i * 5, i * 5, 60, 50}, {static_cast<std::uint8_t>(60 * i), 80, 7, 99});
             }
         },
         true},
        {"art with soft and clear pixels, stretched and tinted",
         [&](UiPainter& p) {
             p.DrawImage(image({3, 4, 61, 47}, {255, 200, 100, 180}, true));
         }},
        {"art at its own colours over a shade",
         [&](UiPainter& p) {
             p.FillRect({0, 0, 90, 70}, {9, 9, 9, 77});
             p.DrawImage(image({12, 12, 36, 30}, {255, 255, 255, 255}, true));
         }},
        {"a nine-sliced frame",
         [&](UiPainter& p) {
             ImageDraw d = image({4, 4, 80, 60}, {255, 255, 255, 230}, true);
             d.sliceLeft = d.sliceRight = d.sliceTop = d.sliceBottom = 2;
             d.sliceScale = 3;
             p.DrawImage(d);
         }},
        {"a radial gauge",
         [&](UiPainter& p) {
             ImageDraw d = image({10, 5, 50, 50}, {250, 120, 30, 170}, true);
             d.filled = true;
             d.fillMethod = FillMethod::Radial360;
             d.fillAmount = 0.6f;
             p.DrawImage(d);
         }},
        {"a turned image",
         [&](UiPainter& p) {
             // The pivot (40, 30) is the centre of the rectangle.
             p.DrawImageRotated(image({20, 15, 40, 30}, {255, 255, 255, 200}, true), {40, 30}, 25);
         }},
        {"single pixels",
         [](UiPainter& p) {
             p.BlendPixel(3, 3, {100, 0, 0, 50});
             // The second blend on the same pixel must be noted after the first, while the opaque
             // one beside it leaves an empty chain.
             p.BlendPixel(3, 3, {0, 100, 0, 150});
             p.BlendPixel(4, 3, {0, 0, 100, 255});
         }},
        {"faint text",
         [](UiPainter& p) {
             TextSettings s;
             s.scale = 2;
             TextLayout::Build("SCORE 45", s, -1).Draw(p, {2, 20, 86, 30}, s, {250, 240, 200, 120});
         }},
    };
    // Two different worlds are needed to judge an empty chain: a pixel that comes out alike over
    // both does not depend on what lies beneath.
    const Framebuffer worlds[] = {Noise(1, kWidth, kHeight), Noise(2, kWidth, kHeight)};
    for (const Case& c : cases) {
        Framebuffer drawn[2] = {worlds[0], worlds[1]};
        for (Framebuffer& fb : drawn) {
            UiPainter painter(fb);
            c.draw(painter);
        }
        Framebuffer untouched(kWidth, kHeight);
        BlendRecord record;
        record.Resize(kWidth, kHeight);
        // Given a record, the painter notes its blends there, and the framebuffer must keep its
        // initial colours.
        UiPainter recorder(untouched, record);
        c.draw(recorder);
        int chains = 0;
        int deep = 0;
        for (std::size_t at = 0; at < untouched.Pixels().size(); ++at) {
            EXPECT_EQ(untouched.Pixels()[at], Color32{}) << c.what << ": a record draws nothing";
            const std::span<const Color32> chain = record.Chain(at);
            if (!chain.empty()) {
                ++chains;
                for (int w = 0; w < 2; ++w) {
                    // The match is exact, so replaying a chain has to round in the same way as the
                    // painter does.
                    ASSERT_EQ(Over(worlds[w].Pixels()[at], chain), drawn[w].Pixels()[at])
                        << c.what << ", pixel " << at << ", world " << w;
                }
            } else if (!(drawn[0].Pixels()[at] == drawn[1].Pixels()[at]) &&
                       !(drawn[0].Pixels()[at] == worlds[0].Pixels()[at] &&
                         drawn[1].Pixels()[at] == worlds[1].Pixels()[at])) {
                // The chain is empty, yet the world shows through and was altered. Untouched
                // pixels also differ between the worlds, which is why the condition excludes those
                // still equal to their own world in both pictures.
                ++deep;
            }
        }
        // Without this a record that noted nothing could pass, since the exact comparison only
        // runs on pixels with a chain.
        EXPECT_GT(chains, 0) << c.what;
        if (c.stacksDeeper) {
            EXPECT_GT(deep, 0) << c.what;
        } else {
            EXPECT_EQ(deep, 0) << c.what;
        }
    }
}

}  // namespace
}  // namespace platform
