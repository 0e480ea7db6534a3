#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/sprite_blitter.h"
#include "render_test_util.h"

using namespace platform;
using namespace render_test::colours;
using render_test::MakeSprite;
using render_test::Picture;

namespace {

// Two overlapping sprites: the first tinted, the second half transparent and mirrored.
// Expected colours are worked out by hand from round((s*a + d*(255-a)) / 255).
TEST(Blitter, TintAlphaFlipAndOverlapAreExact) {
    Framebuffer fb(8, 8);
    fb.Clear(kBlack);
    const Sprite a = MakeSprite({"RRR.", "RRGG"}, {{'R', kRed}, {'G', kGreen}}, {0, 0});
    const Sprite b = MakeSprite({"BW", "BB"}, {{'B', kBlue}, {'W', kWhite}}, {0, 0});

    DrawSprite(fb, a, {.position = {1, 3}, .tint = {1.0f, 0.5f, 1.0f, 1.0f}});
    // Mirrored about its pivot, so it extends to the left of x = 5.
    DrawSprite(fb, b, {.position = {5, 3}, .flipX = true, .alpha = 0.5f});

    const std::map<char, Color32> legend = {
        {'.', kBlack},
        {'R', kRed},
        {'g', {0, 100, 0, 255}},      // green tinted by g = 0.5 (128/255)
        {'w', {228, 128, 128, 255}},  // white at alpha 128 over red
        {'b', {0, 0, 128, 255}},      // blue at alpha 128 over black
        {'c', {0, 50, 128, 255}},     // blue at alpha 128 over the tinted green
    };
    const std::vector<std::string> expected = {
        "........",  //
        ".RRwb...",  //
        ".RRcc...",  //
        "........",  //
        "........",  //
        "........",  //
        "........",  //
        "........",  //
    };
    EXPECT_EQ(Picture(fb, legend), expected);
}

TEST(Blitter, NearestScalingFlipYAndClippingAtEveryEdge) {
    Framebuffer fb(6, 6);
    fb.Clear(kBlack);
    const Sprite s =
        MakeSprite({"RG", "BW"}, {{'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite}}, {1, 1});
    // Scale 2 around the centre pivot: a 4x4 block whose upper-left quarter hangs off screen.
    DrawSprite(fb, s, {.position = {1, 1}, .scale = {2, 2}});
    // Mirrored top to bottom, hanging off the lower-right corner.
    DrawSprite(fb, s, {.position = {6, 6}, .flipY = true});
    const std::map<char, Color32> legend = {
        {'.', kBlack}, {'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite}};
    const std::vector<std::string> expected = {
        "RGG...",  //
        "BWW...",  //
        "BWW...",  //
        "......",  //
        "......",  //
        ".....B",  //
    };
    EXPECT_EQ(Picture(fb, legend), expected);
}

TEST(Blitter, QuarterTurnMovesColumnsOntoRows) {
    Framebuffer fb(6, 6);
    fb.Clear(kBlack);
    const Sprite s = MakeSprite({"RG"}, {{'R', kRed}, {'G', kGreen}}, {0, 0});
    // Counter-clockwise on screen: the sprite's x axis now points up.
    DrawSprite(fb, s, {.position = {3, 4}, .rotation = 90.0f});
    const std::map<char, Color32> legend = {{'.', kBlack}, {'R', kRed}, {'G', kGreen}};
    const std::vector<std::string> expected = {
        "......", "......", "..G...", "..R...", "......", "......",
    };
    EXPECT_EQ(Picture(fb, legend), expected);
}

TEST(Blitter, FlashBlendsTowardsWhite) {
    Framebuffer fb(2, 1);
    fb.Clear(kBlack);
    const Sprite s = MakeSprite({"KK"}, {{'K', {0, 0, 0, 255}}}, {0, 0});
    DrawSprite(fb, s, {.position = {0, 1}, .flash = 0.5f});
    EXPECT_EQ(fb.At(0, 0), (Color32{128, 128, 128, 255}));
    DrawSprite(fb, s, {.position = {0, 1}, .flash = 1.0f});
    EXPECT_EQ(fb.At(1, 0), kWhite);
}

TEST(Blitter, WaveSwaysUpperRowsAndKeepsTheBottomRow) {
    Framebuffer fb(6, 2);
    fb.Clear(kBlack);
    const Sprite s = MakeSprite({"RR", "GG"}, {{'R', kRed}, {'G', kGreen}}, {0, 0});
    // With two rows the top row sits at full height and phase + pi/4: sin = 1 here.
    DrawSprite(
        fb, s,
        {.position = {2, 2}, .waveAmplitude = 1.0f, .wavePhase = std::numbers::pi_v<float> / 4});
    const std::map<char, Color32> legend = {{'.', kBlack}, {'R', kRed}, {'G', kGreen}};
    const std::vector<std::string> expected = {"...RR.", "..GG.."};
    EXPECT_EQ(Picture(fb, legend), expected);
}

TEST(Blitter, DegenerateDrawsLeaveTheFramebufferAlone) {
    Framebuffer fb(4, 4);
    fb.Clear(kBlack);
    const Sprite s = MakeSprite({"RR", "RR"}, {{'R', kRed}}, {1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const SpriteDraw draws[] = {
        {.position = {nan, 1}},
        {.position = {1, inf}},
        {.position = {1, 1}, .scale = {0, 1}},
        {.position = {1, 1}, .scale = {nan, 1}},
        {.position = {1, 1}, .alpha = 0},
        {.position = {1e9f, -1e9f}},
        {.position = {-100, -100}, .scale = {3, 3}},
        {.position = {1, 1}, .rotation = nan, .alpha = 0},
    };
    for (const auto& draw : draws) {
        DrawSprite(fb, s, draw);
    }
    for (const auto pixel : fb.Pixels()) {
        ASSERT_EQ(pixel, kBlack);
    }
    // A huge scale covers everything without overflowing.
    DrawSprite(fb, s, {.position = {2, 2}, .scale = {1e7f, 1e7f}});
    DrawSprite(fb, s, {.position = {2, 2}, .scale = {1e7f, 1e7f}, .rotation = 30.0f});
    for (const auto pixel : fb.Pixels()) {
        ASSERT_EQ(pixel, kRed);
    }
}

TEST(Blitter, FillRectBlendsAndClips) {
    Framebuffer fb(3, 3);
    fb.Clear(kBlack);
    FillRect(fb, {.x = -1, .y = 1, .width = 3, .height = 5}, {255, 255, 255, 128});
    EXPECT_EQ(fb.At(0, 0), kBlack);
    EXPECT_EQ(fb.At(0, 1), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(fb.At(1, 2), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(fb.At(2, 2), kBlack);
}

}  // namespace
