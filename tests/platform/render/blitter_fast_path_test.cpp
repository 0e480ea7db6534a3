// The blitter's fast paths (row copies at 1x, repeated pixels at whole-number scales, rows
// repeated from the one above, art gathered once per scale and shade) against its general
// gather: the same pixels for every scale, flip, tint, clip, wave and rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/blitter_paths.h"
#include "platform/sprite_blitter.h"

namespace platform {
namespace {

// An opaque sprite and one with holes and soft edges, both with pixels that differ
// everywhere so that a column or row off by one shows.
Sprite MakeArt(int width, int height, bool holes) {
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The holes lie on diagonals, where x + y is a multiple of 5; elsewhere alpha varies
            // from pixel to pixel, for example 37 at (1, 0).
            const auto a = static_cast<std::uint8_t>(!holes             ? 255
                                                     : (x + y) % 5 == 0 ? 0
                                                                        : (x * 37 + y * 11) % 256);
            // The casts wrap at 256, so red at x = 9, y = 0 is 261 - 256 = 5. Wrapped values still
            // tell neighbouring pixels apart.
            pixels.push_back({static_cast<std::uint8_t>(x * 29 + y),
                              static_cast<std::uint8_t>(y * 23 + 7),
                              static_cast<std::uint8_t>((x ^ y) * 13), a});
        }
    }
    // For the sprite 7 wide the pivot is at 3.5, so at 1x and a whole-number position its edges
    // fall between screen pixels. The sprite 16 wide has a whole pivot of 8.
    return Sprite(holes ? "holes" : "opaque", width, height, std::move(pixels),
                  {static_cast<float>(width) / 2, 3.0f});
}

// Art like the scenery's: long opaque stretches, long gaps, single pixels and pairs of either
// kind between them, and soft edges, so that every way a row splits into spans is drawn.
Sprite MakeSpannedArt() {
    // '#' is opaque, '.' is empty and 'o' is a soft pixel. Every row must have kWidth characters,
    // since the loop below indexes them without looking at their length.
    const char* rows[] = {
        "..........................", "#.........................", "##....#..##...###...o.....",
        "###..o#o.##o..###o.ooo...#", "####.#.#.#.#.##.#.#o#o#.##", "##########################",
        "#########.########.#..####", "oooooooooooooooooooooooooo",
    };
    constexpr int kWidth = 26;
    const int height = static_cast<int>(std::size(rows));
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const char c = rows[y][x];
            // Soft pixels get 40 to 239 and so cannot turn into 0 or 255, which would change the
            // kind of span. At x = 7, for example, 217 % 200 = 17 gives 57.
            const std::uint8_t a = c == '#'   ? 255
                                   : c == '.' ? 0
                                              : static_cast<std::uint8_t>(40 + (x * 31) % 200);
            pixels.push_back({static_cast<std::uint8_t>(x * 29 + y),
                              static_cast<std::uint8_t>(y * 23 + 7),
                              static_cast<std::uint8_t>((x ^ y) * 13), a});
        }
    }
    return Sprite("spanned", kWidth, height, std::move(pixels), {11.0f, 2.0f});
}

// A background that is different under every pixel, so that blends differ too.
Framebuffer MakeBackground() {
    // The odd sizes keep the edges from lining up with the blocks of a doubled sprite.
    Framebuffer fb(61, 47);
    for (int y = 0; y < fb.Height(); ++y) {
        for (int x = 0; x < fb.Width(); ++x) {
            // Red follows the column and green the row, and neither wraps at this size (at most
            // 240 and 230), so no two pixels are alike.
            fb.At(x, y) = {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                           static_cast<std::uint8_t>(x * y), 255};
        }
    }
    return fb;
}

// A draw to compare and the words that name it in a failure. Fields a case leaves out keep the
// defaults of SpriteDraw.
struct Case {
    const char* what;
    SpriteDraw draw;
};

TEST(BlitterFastPaths, DrawExactlyWhatTheGeneralPathDraws) {
    const Sprite opaque = MakeArt(16, 16, false);
    const Sprite holes = MakeArt(7, 9, true);
    const Sprite spanned = MakeSpannedArt();
    const Case cases[] = {
        {"1x", {.position = {20, 30}}},
        {"2x", {.position = {20, 30}, .scale = {2, 2}}},
        {"3x", {.position = {21, 31}, .scale = {3, 3}}},
        {"3x flipped", {.position = {21, 31}, .scale = {3, 3}, .flipX = true}},
        {"4x off the left edge by one", {.position = {17, 31}, .scale = {4, 4}}},
        {"3x off the right edge", {.position = {55, 31}, .scale = {3, 3}}},
        {"3x across, 2x down", {.position = {21, 31}, .scale = {3, 2}}},
        {"2x across, 1x down", {.position = {20, 30}, .scale = {2, 1}}},
        {"1x across, 2x down", {.position = {20, 30}, .scale = {1, 2}}},
        {"half", {.position = {20, 30}, .scale = {0.5f, 0.5f}}},
        {"one and a half", {.position = {20, 30}, .scale = {1.5f, 1.5f}}},
        {"a hair over 2x", {.position = {20, 30}, .scale = {2.0000002f, 2.0000002f}}},
        {"a hair under 2x", {.position = {20, 30}, .scale = {1.9999998f, 1.9999998f}}},
        {"camera scale of a tall screen", {.position = {20, 30}, .scale = {2.00000024f, 2.0f}}},
        {"flipped across at 1x", {.position = {20, 30}, .flipX = true}},
        {"flipped across at 2x", {.position = {20, 30}, .scale = {2, 2}, .flipX = true}},
        {"flipped down at 2x", {.position = {20, 30}, .scale = {2, 2}, .flipY = true}},
        {"flipped both ways at 2x",
         {.position = {20, 30}, .scale = {2, 2}, .flipX = true, .flipY = true}},
        {"tinted", {.position = {20, 30}, .scale = {2, 2}, .tint = {1.0f, 0.5f, 0.8f, 1.0f}}},
        {"faded", {.position = {20, 30}, .scale = {2, 2}, .alpha = 0.6f}},
        {"tinted, faded by the tint", {.position = {20, 30}, .tint = {0.3f, 0.9f, 1.0f, 0.5f}}},
        {"tinted and flipped at 3x",
         {.position = {40, 30}, .scale = {3, 3}, .flipX = true, .tint = {0.2f, 0.5f, 0.9f, 1}}},
        {"flashed and flipped at 2x off the left edge",
         {.position = {5, 30}, .scale = {2, 2}, .flipX = true, .flash = 0.7f}},
        {"flashed", {.position = {20, 30}, .flash = 0.4f}},
        {"off the left edge at 2x", {.position = {3, 30}, .scale = {2, 2}}},
        {"off the left edge by an odd pixel",
         {.position = {6, 30}, .scale = {2, 2}, .flipX = true}},
        {"off the right edge at 2x", {.position = {58, 30}, .scale = {2, 2}}},
        {"off the top at 2x", {.position = {20, 5}, .scale = {2, 2}}},
        {"off the bottom at 2x", {.position = {20, 45}, .scale = {2, 2}, .flipY = true}},
        {"off every edge", {.position = {30, 24}, .scale = {5, 5}}},
        {"off the left edge at 1x flipped", {.position = {2, 30}, .flipX = true}},
        {"waving at 2x",
         {.position = {20, 30}, .scale = {2, 2}, .waveAmplitude = 1.5f, .wavePhase = 0.7f}},
        {"waving past the edge", {.position = {2, 30}, .scale = {2, 2}, .waveAmplitude = 2.0f}},
        {"at half-pixel positions", {.position = {20.5f, 30.5f}, .scale = {2, 2}}},
        {"rotated a quarter turn", {.position = {30, 24}, .scale = {2, 2}, .rotation = 90}},
        {"a third", {.position = {30, 24}, .scale = {1.0f / 3, 1.0f / 3}}},
        {"tall and thin", {.position = {30, 24}, .scale = {0.7f, 4.3f}}},
        {"huge, one art pixel over the whole target", {.position = {30, 24}, .scale = {90, 70}}},
        {"far off the left, a sliver on screen", {.position = {-140, 24}, .scale = {9, 9}}},
        {"3x at an odd pivot, flipped and faded",
         {.position = {33, 21}, .scale = {3, 3}, .flipX = true, .flipY = true, .alpha = 0.3f}},
        {"tinted to nothing", {.position = {30, 24}, .scale = {2, 2}, .tint = {0, 0, 0, 0.001f}}},
    };
    for (const Sprite* sprite : {&opaque, &holes, &spanned}) {
        for (const Case& c : cases) {
            Framebuffer general = MakeBackground();
            render_detail::DrawSpriteGeneralPath(general, *sprite, c.draw);
            // Art drawn again at the same scale and shade is gathered once and copied from
            // then on, with and without a shade cache: every draw must match.
            ShadeCache cache;
            for (int draw = 0; draw < 8; ++draw) {
                Framebuffer fast = MakeBackground();
                DrawSprite(fast, *sprite, c.draw, draw % 2 == 0 ? nullptr : &cache);
                int differing = 0;
                for (int y = 0; y < fast.Height(); ++y) {
                    for (int x = 0; x < fast.Width(); ++x) {
                        differing += fast.At(x, y) == general.At(x, y) ? 0 : 1;
                    }
                }
                EXPECT_EQ(differing, 0) << sprite->name() << ", " << c.what << ", draw " << draw;
            }
        }
    }
}

// The renderer leaves out draws whose footprint is empty and skips the clear under covers: an
// empty footprint must mean an untouched framebuffer, a cover pixels that do not depend on what
// lay beneath, and a draw that shows even one pixel must never be called empty.
TEST(BlitterFastPaths, FootprintTellsWhatADrawLeavesAndWhatItHides) {
    const Sprite opaque = MakeArt(16, 16, false);
    const Sprite holes = MakeArt(7, 9, true);
    const Sprite spanned = MakeSpannedArt();
    struct FootprintCase {
        const char* what;
        SpriteDraw draw;
        bool empty;
    };
    // The target is 61x47; the opaque art's pivot is (8, 3), 16x16, so at 2x it spans
    // x - 16 .. x + 16 and y - 26 .. y + 6.
    const FootprintCase cases[] = {
        {"inside", {.position = {30, 30}, .scale = {2, 2}}, false},
        {"one column in at the left", {.position = {-15, 30}, .scale = {2, 2}}, false},
        {"just off the left", {.position = {-16, 30}, .scale = {2, 2}}, true},
        {"one column in at the right", {.position = {76, 30}, .scale = {2, 2}}, false},
        {"just off the right", {.position = {77, 30}, .scale = {2, 2}}, true},
        {"one row in at the top", {.position = {30, -5}, .scale = {2, 2}}, false},
        {"just off the top", {.position = {30, -6}, .scale = {2, 2}}, true},
        {"one row in at the bottom", {.position = {30, 72}, .scale = {2, 2}}, false},
        {"just off the bottom", {.position = {30, 73}, .scale = {2, 2}}, true},
        {"off the left, flipped back on",
         {.position = {-15, 30}, .scale = {2, 2}, .flipX = true},
         false},
        {"far off the right at half a pixel", {.position = {300.5f, 30}}, true},
        {"far off the right, flipped and tinted",
         {.position = {300.5f, 30}, .scale = {2, 2}, .flipX = true, .tint = {1, 1, 1, 0.5f}},
         true},
        {"rotated near the edge", {.position = {-10, 30}, .scale = {2, 2}, .rotation = 45}, false},
        {"waving in from beyond the left",
         {.position = {-17, 30}, .scale = {2, 2}, .waveAmplitude = 2.0f},
         false},
        {"waving below the bottom",
         {.position = {30, 80}, .scale = {2, 2}, .waveAmplitude = 2.0f},
         true},
        {"faded out", {.position = {30, 30}, .scale = {2, 2}, .alpha = 0.0f}, true},
        {"tinted", {.position = {30, 30}, .scale = {2, 2}, .tint = {1, 0.5f, 0.5f, 1}}, false},
        {"faded", {.position = {30, 30}, .scale = {2, 2}, .alpha = 0.5f}, false},
        {"shrunk to nothing", {.position = {30, 30}, .scale = {0, 0}}, true},
        {"3x, flipped down", {.position = {30, 30}, .scale = {3, 3}, .flipY = true}, false},
        {"2x flipped both ways and tinted",
         {.position = {30, 30},
          .scale = {2, 2},
          .flipX = true,
          .flipY = true,
          .tint = {0.5f, 1, 0.2f, 1}},
         false},
        {"at a third", {.position = {30, 30}, .scale = {1.0f / 3, 1.0f / 3}}, false},
        {"at a fraction over 2x", {.position = {30.5f, 29.5f}, .scale = {2.3f, 2.7f}}, false},
    };
    Framebuffer other = MakeBackground();
    for (int y = 0; y < other.Height(); ++y) {
        for (int x = 0; x < other.Width(); ++x) {
            other.At(x, y) = {static_cast<std::uint8_t>(255 - x), static_cast<std::uint8_t>(y), 90,
                              255};
        }
    }
    for (const Sprite* sprite : {&opaque, &holes, &spanned}) {
        for (const FootprintCase& c : cases) {
            const Framebuffer background = MakeBackground();
            const render_detail::Footprint footprint =
                render_detail::FootprintOf(background, *sprite, c.draw);
            Framebuffer drawn = background;
            render_detail::DrawSpriteGeneralPath(drawn, *sprite, c.draw);
            Framebuffer drawnOver = other;
            render_detail::DrawSpriteGeneralPath(drawnOver, *sprite, c.draw);
            const bool untouched = std::equal(drawn.Pixels().begin(), drawn.Pixels().end(),
                                              background.Pixels().begin());
            EXPECT_TRUE(!footprint.empty || untouched) << sprite->name() << ", " << c.what;
            if (sprite == &opaque) {
                EXPECT_EQ(footprint.empty, c.empty) << c.what;
            }
            if (c.draw.position.x > 200.0f) {
                EXPECT_TRUE(footprint.empty) << sprite->name() << ", " << c.what;
            }
            const RectInt cover = footprint.cover;
            // Unfaded opaque art hides what it covers, tinted or not; art with no solid row
            // hides nothing.
            const bool hides = sprite->opaque() && !footprint.empty && c.draw.rotation == 0 &&
                               c.draw.waveAmplitude == 0 && c.draw.alpha == 1.0f &&
                               c.draw.tint.a == 1.0f;
            if (sprite != &spanned) {
                EXPECT_EQ(cover.width > 0, hides) << sprite->name() << ", " << c.what;
            }
            for (int y = cover.y; y < cover.y + cover.height; ++y) {
                for (int x = cover.x; x < cover.x + cover.width; ++x) {
                    ASSERT_EQ(drawn.At(x, y), drawnOver.At(x, y))
                        << sprite->name() << ", " << c.what << " at " << x << "," << y;
                }
            }
        }
    }
}

// The solid foot of translucent scenery hides what lies beneath it: exactly its own rows.
TEST(BlitterFastPaths, SolidRowsOfTranslucentArtAreItsCover) {
    const Sprite spanned = MakeSpannedArt();
    // Storage row 5 of 8 is the only solid one; the pivot is 2 rows up from the bottom.
    EXPECT_EQ(spanned.opaqueRows(), (std::pair<int, int>{5, 6}));
    const Framebuffer target = MakeBackground();
    const auto coverOf = [&](SpriteDraw draw) {
        return render_detail::FootprintOf(target, spanned, draw).cover;
    };
    // At 2x with the pivot at y 30 the art spans rows 18..34 top to bottom; storage row 5 is
    // rows 28 and 29. Mirrored down, it spans 26..42 and the solid row is 30 and 31.
    EXPECT_EQ(coverOf({.position = {30, 30}, .scale = {2, 2}}),
              (RectInt{.x = 8, .y = 28, .width = 52, .height = 2}));
    EXPECT_EQ(coverOf({.position = {30, 30}, .scale = {2, 2}, .flipY = true}),
              (RectInt{.x = 8, .y = 30, .width = 52, .height = 2}));
    EXPECT_EQ(coverOf({.position = {30, 30}, .scale = {2, 2}, .alpha = 0.99f}), RectInt{});
}

// And the pixels are the right ones, not merely the same: the doubled block of an opaque sprite.
TEST(BlitterFastPaths, OpaqueDoubledSpriteCoversItsWholeBlock) {
    const Sprite opaque = MakeArt(16, 16, false);
    Framebuffer fb(64, 64);
    // A plain background makes any pixel drawn outside the block stand out.
    fb.Clear({0, 0, 0, 255});
    // Across, the block starts at 32 - 8 * 2 = 16. Down, it ends before 40 + 3 * 2 = 46 and starts
    // 32 rows earlier, at 14. It lies wholly inside the image, so clipping plays no part here.
    DrawSprite(fb, opaque, {.position = {32, 40}, .scale = {2, 2}});
    // Pivot (8, 3) at (32, 40): the block spans x 16..47, y 14..45 (rows grow upwards).
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x < 48 && y >= 14 && y < 46;
            // Integer division maps each 2 by 2 block to one source pixel: (16, 14) and (17, 15)
            // both give index 0, and (47, 45) gives 15 * 16 + 15 = 255, the last one. The index is
            // worked out for inside pixels alone; outside it could be negative.
            const Color32 expected =
                inside ? opaque.pixels()[static_cast<std::size_t>((y - 14) / 2) * 16 + (x - 16) / 2]
                       : Color32{0, 0, 0, 255};
            // An exact match is right because the sprite is opaque and its colours replace the
            // background. ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(fb.At(x, y), expected) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace platform
