// The stage puts back a canvas it drew last frame when nothing it draws has changed. Whatever the
// world under it, that must give the pixels a fresh drawing gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

// A world different under every pixel, in one of two patterns, or (pattern 2) a scramble.
Framebuffer World(int pattern) {
    Framebuffer fb(360, 640);
    if (pattern == 2) {
        // The seed is fixed, so each call gives the same scramble. The comparisons need that,
        // since every drawing gets a newly made world.
        std::uint32_t s = 12345;
        for (Color32& p : fb.Pixels()) {
            s = s * 1664525u + 1013904223u;
            // Takes the upper three bytes: in a generator of this kind, modulo a power of two, the
            // lowest bits repeat after very few steps.
            p = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16),
                 static_cast<std::uint8_t>(s >> 8), 255};
        }
        return fb;
    }
    for (int y = 0; y < fb.Height(); ++y) {
        for (int x = 0; x < fb.Width(); ++x) {
            // Values past 255 wrap in the casts, so x = 300 gives 44. The two patterns vary in
            // opposite channels, so a pixel kept from one stands out over the other.
            fb.At(x, y) = pattern == 0 ? Color32{static_cast<std::uint8_t>(x), 40,
                                                 static_cast<std::uint8_t>(y), 255}
                                       : Color32{static_cast<std::uint8_t>(255 - y), 200,
                                                 static_cast<std::uint8_t>(x * 3), 255};
        }
    }
    return fb;
}

// Pixel art with holes, and art with soft edges.
Sprite Art(bool soft) {
    std::vector<Color32> pixels;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Row 0 has its holes at columns 0 and 4, and each further row shifts them one to the
            // left. A hole keeps its red, green and blue and only loses its alpha, so code that
            // reads the colour regardless would show.
            const bool hole = (x + y) % 4 == 0;
            // The soft art has alpha 128 down column 3, except where a hole falls on it in rows 1
            // and 5.
            const auto a = static_cast<std::uint8_t>(hole ? 0 : soft && x == 3 ? 128 : 255);
            pixels.push_back(
                {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 90, a});
        }
    }
    return Sprite(soft ? "soft" : "art", 7, 6, std::move(pixels), {3.5f, 3.0f});
}

bool Same(std::span<const Color32> a, std::span<const Color32> b) {
    // The form with both ends also compares lengths, so pictures of different sizes are unequal
    // instead of being read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Fills a rectangle of `fb` (pixels) with an opaque colour.
void Fill(Framebuffer& fb, RectInt r, Color32 colour) {
    // Nothing clips the rectangle here; callers pass one that lies within the framebuffer.
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            fb.At(x, y) = colour;
        }
    }
}

// Supplies the two ways of drawing that the tests compare: from scratch, by calling Forget first,
// and again with the tree unchanged, when the stage may reuse what it kept. DrawOver takes a world
// pattern, so the same tree can be drawn over different backdrops.
class KeptLayerTest : public UiTest {
protected:
    // The stage starts afresh whenever what it draws changes, a framebuffer size included.
    void Forget() {
        // One pixel instead of 360 x 640 is enough of a change. The next full-size drawing differs
        // in size again and so cannot reuse anything from before.
        Framebuffer tiny(1, 1);
        UiStage::Draw(tiny);
    }
    // An element two levels below `root`, the canvas, filling it.
    RectTransform& Part(RectTransform& root) {
        // Both levels fill the 1080 x 1920 canvas around its centre, so coordinates mean the same
        // inside the part as directly under the canvas.
        RectTransform& panel = Element(root, "panel", {0, 0}, {1080, 1920});
        return Element(panel, "part", {0, 0}, {1080, 1920});
    }
    // As a progress bar: every pixel of the bar and the dots shows the world through.
    void ProgressBar(RectTransform& parent, const Sprite& dots) {
        Image& bar = ElementWith<Image>(parent, "bar", {0, 300}, {640, 24});
        bar.SetColor({0.1f, 0.1f, 0.15f, 0.55f});
        // 320 wide and centred at -160, so it covers the left half of the bar, from -320 to 0.
        ElementWith<Image>(bar.rectTransform(), "fill", {-160, 0}, {320, 24})
            .SetColor({0.9f, 0.7f, 0.1f, 1});
        // One dot at each end of the bar and one in the middle. As later siblings they draw over
        // the fill, so the middle dot lies half on the solid fill and half on the translucent bar.
        for (const float x : {-320.0f, 0.0f, 320.0f}) {
            Image& dot = ElementWith<Image>(bar.rectTransform(), "dot", {x, 0}, {84, 84});
            dot.SetSprite(&dots);
            dot.SetColor({0, 0, 0, 0.33f});
        }
    }
    Framebuffer DrawOver(int pattern) {
        // A new world each time: the stage draws on top of the pixels it is given, so a reused
        // framebuffer would already hold the last drawing.
        Framebuffer fb = World(pattern);
        UiStage::Draw(fb);
        return fb;
    }
    // Fresh drawings over each world, then two frames of the same state over each, which
    // the stage puts back from what it kept.
    void ExpectKeptFramesMatchFreshOnes(const char* what) {
        constexpr int kWorlds = 3;
        std::vector<Framebuffer> fresh;
        for (int world = 0; world < kWorlds; ++world) {
            // Needed before every drawing, not just the first; otherwise the second and third
            // worlds would get a kept canvas, and the reference would be made by the very thing
            // under test.
            Forget();
            fresh.push_back(DrawOver(world));
        }
        // Six drawings follow with no Forget and no change to the tree, while the world differs
        // from one to the next. Pixels kept with one world mixed into them would therefore show up
        // over another.
        for (int frame = 0; frame < 2; ++frame) {
            for (int world = 0; world < kWorlds; ++world) {
                EXPECT_TRUE(Same(DrawOver(world).Pixels(), fresh[world].Pixels()))
                    << what << ", frame " << frame << ", world " << world;
            }
        }
    }
};

TEST_F(KeptLayerTest, AKeptCanvasDrawsWhatAFreshOneDrawsOverAnyWorld) {
    // The images are given pointers to these sprites, so both are declared outside the loop and
    // outlive every case's elements.
    const Sprite art = Art(false);
    const Sprite soft = Art(true);
    struct Case {
        const char* what;
        std::function<void(RectTransform&)> build;
    };
    const Case cases[] = {
        {"a solid panel",
         [this](RectTransform& root) {
             ElementWith<Image>(root, "panel", {0, 0}, {300, 600}).SetColor({0.2f, 0.6f, 0.3f, 1});
         }},
        {"pixel art with holes, tinted",
         [&, this](RectTransform& root) {
             // 70 x 60 pixels for a 7 x 6 sprite, so each sprite pixel, holes included, becomes a
             // block of 10 x 10.
             Image& image = ElementWith<Image>(root, "art", {-90, 300}, {210, 180});
             image.SetSprite(&art);
             image.SetColor({1, 0.5f, 0.8f, 1});
         }},
        {"art with soft edges",
         [&, this](RectTransform& root) {
             ElementWith<Image>(root, "soft", {90, -300}, {210, 180}).SetSprite(&soft);
         }},
        {"a translucent shade under solid text",
         [this](RectTransform& root) {
             // Translucent and solid pixels meet within the same rows here, so the kept picture
             // has to tell them apart pixel by pixel.
             ElementWith<Image>(root, "shade", {0, 0}, {900, 300}).SetColor({0, 0, 0, 0.5f});
             Text& text = ElementWith<Text>(root, "text", {0, 0}, {900, 300});
             text.SetText("SCORE 25");
             text.fontSize = 60;
         }},
        {"text alone",
         [this](RectTransform& root) {
             ElementWith<Text>(root, "text", {0, 400}, {900, 100}).SetText("STEP 3");
         }},
        {"a half-faded group",
         [&, this](RectTransform& root) {
             RectTransform& group = Element(root, "group", {0, 0}, {600, 600});
             // The art's own pixels are opaque or empty; only the group makes them translucent, so
             // what is kept has to include the group's alpha.
             group.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
             ElementWith<Image>(group, "art", {0, 0}, {210, 180}).SetSprite(&art);
         }},
        {"faint dots over a translucent bar, a solid fill on it",
         [&, this](RectTransform& root) { ProgressBar(root, art); }},
        {"solid buttons with labels in a row",
         [this](RectTransform& root) {
             // The buttons are 100 pixels wide and 115 apart, which leaves strips of 15 pixels
             // between them where the world must come through untouched.
             for (const float x : {-345.0f, 0.0f, 345.0f}) {
                 Image& face = ElementWith<Image>(root, "button", {x, -700}, {300, 220});
                 face.SetColor({0.2f, 0.5f, 0.3f, 1});
                 Text& label = ElementWith<Text>(face.rectTransform(), "label", {0, 0}, {300, 220});
                 label.SetText("JUMP");
                 label.fontSize = 60;
                 label.horizontalAlign = HorizontalAlign::Center;
                 label.verticalAlign = VerticalAlign::Middle;
             }
         }},
        {"a turned image",
         [&, this](RectTransform& root) {
             Image& image = ElementWith<Image>(root, "turned", {0, 0}, {210, 180});
             image.SetSprite(&art);
             // At 30 degrees the edges cut across the pixel rows, so the covered stretch starts
             // and ends at a different column from row to row.
             image.transform().SetLocalRotation(30);
         }},
        // Elements two levels below the canvas start a part each; everything further down is
        // drawn, and kept, with them: so these stack within one part.
        {"shades stacked two, three and four deep, text on top",
         [this](RectTransform& root) {
             RectTransform& part = Part(root);
             for (int i = 0; i < 4; ++i) {
                 // Each shade is shifted 20 pixels both ways from the one before, so there are
                 // areas under one, two, three and four of them. At alpha 0.3 each, the world
                 // keeps 0.7, 0.49, 0.34 and 0.24 of its strength, and the kept result has to
                 // reproduce the rounding of those separate blends.
                 const float offset = 60.0f * static_cast<float>(i);
                 ElementWith<Image>(part, "shade", {offset, -offset}, {600, 600})
                     .SetColor({0.2f * static_cast<float>(i), 0.4f, 0.9f, 0.3f});
             }
             Text& text = ElementWith<Text>(part, "text", {0, 0}, {900, 300});
             text.SetText("SCORE 25");
             text.fontSize = 60;
             text.SetColor({1, 1, 0.8f, 0.6f});
         }},
        {"faint dots over a translucent bar, a solid fill on it, in one part",
         [&, this](RectTransform& root) { ProgressBar(Part(root), soft); }},
        {"solid bands of three colours, one under another",
         [this](RectTransform& root) {
             RectTransform& part = Part(root);
             const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
             // Each band is 30 pixels high and 30 from the next, so they touch: the colour changes
             // from one row to the next with no gap of world between.
             for (int i = 0; i < 3; ++i) {
                 ElementWith<Image>(part, "band", {0, 90.0f * static_cast<float>(i)}, {600, 90})
                     .SetColor(colours[i]);
             }
         }},
        {"solid strips from 15 to 34 pixels wide, each its own colour",
         [this](RectTransform& root) {
             // A kept run of one colour is filled; the short ones overlap their stores, which
             // must reach neither the world beside them nor stop short of their ends.
             RectTransform& part = Part(root);
             for (int i = 0; i < 20; ++i) {
                 // Three units to a pixel: i = 0 gives 45 units, or 15 pixels, and i = 19 gives
                 // 102 units, or 34 pixels.
                 const float wide = 3.0f * static_cast<float>(15 + i);
                 // The centre moves 5 / 3 pixels sideways per strip, so the strips also begin at
                 // varying columns. They are 20 pixels high and 30 apart, so 10 rows of world
                 // separate them.
                 ElementWith<Image>(part, "strip",
                                    {-200.0f + 5.0f * static_cast<float>(i),
                                     -900.0f + 90.0f * static_cast<float>(i)},
                                    {wide, 60})
                     .SetColor({0.05f * static_cast<float>(i), 0.9f, 0.3f, 1});
             }
         }},
        {"a faint radial gauge over faint art",
         [&, this](RectTransform& root) {
             RectTransform& part = Part(root);
             ElementWith<Image>(part, "art", {0, 0}, {210, 180}).SetSprite(&soft);
             // 80 x 80 pixels over art of 70 x 60. The missing 0.3 of the circle leaves some of
             // the art bare, so the part holds pixels with one translucent layer next to pixels
             // with two.
             Image& gauge = ElementWith<Image>(part, "gauge", {0, 0}, {240, 240});
             gauge.SetColor({1, 0.6f, 0.2f, 0.45f});
             gauge.type = ImageType::Filled;
             gauge.fillMethod = FillMethod::Radial360;
             gauge.SetFillAmount(0.7f);
         }},
        {"a faint sprite turned over a shade",
         [&, this](RectTransform& root) {
             RectTransform& part = Part(root);
             ElementWith<Image>(part, "shade", {0, 0}, {450, 450}).SetColor({0, 0, 0, 0.4f});
             Image& image = ElementWith<Image>(part, "turned", {30, 0}, {210, 180});
             image.SetSprite(&soft);
             image.SetColor({1, 1, 1, 0.5f});
             image.transform().SetLocalRotation(-20);
         }},
    };
    for (const Case& c : cases) {
        // A runtime for each case, so that the canvas built for the previous one is not drawn
        // along with this one.
        ScopedRuntime fresh;
        Canvas& canvas = MakeCanvas();
        c.build(canvas.rectTransform());
        ExpectKeptFramesMatchFreshOnes(c.what);
    }
}

// Two canvases: a still one, kept, under a second that moves every frame, then over it.
TEST_F(KeptLayerTest, AStillCanvasIsKeptBesideOneThatChangesEveryFrame) {
    const Color red = {0.9f, 0.1f, 0.1f, 1};
    Canvas& still = MakeCanvas(0, "Still");
    ElementWith<Image>(still.rectTransform(), "panel", {0, 0}, {600, 600}).SetColor(red);
    Canvas& moving = MakeCanvas(1, "Moving");
    Image& block = ElementWith<Image>(moving.rectTransform(), "block", {0, 0}, {150, 150});
    for (int frame = 0; frame < 6; ++frame) {
        const bool under = frame >= 3;
        // The tree of the still canvas does not change here, only its place in the order. What was
        // kept of it must now go on after the moving canvas.
        if (frame == 3) {
            moving.SetSortingOrder(-1);
        }
        block.rectTransform().SetAnchoredPosition({frame * 30.0f, 0});
        // The panel covers 200 x 200 pixels in the middle, the block 50 x 50, 10 more to the
        // right each frame.
        Framebuffer expected = World(frame % 2);
        const RectInt panel{80, 220, 200, 200};
        const RectInt moved{155 + frame * 10, 295, 50, 50};
        // The lower canvas is filled first. The block never leaves the panel, reaching columns 205
        // to 254 at frame 5 against the panel's 80 to 279, so from frame 3 on it is hidden
        // entirely and any white is an error.
        Fill(expected, under ? moved : panel,
             under ? Color32{255, 255, 255, 255} : Color32::FromColor(red));
        Fill(expected, under ? panel : moved,
             under ? Color32::FromColor(red) : Color32{255, 255, 255, 255});
        EXPECT_TRUE(Same(DrawOver(frame % 2).Pixels(), expected.Pixels())) << "frame " << frame;
    }
}

// The state a part is kept by holds only what its drawing reads (pixels, 8-bit colours), so a
// change too small to show keeps the layer: whatever the change, small or not, the frame after
// it is the one a fresh drawing gives.
TEST_F(KeptLayerTest, AnyChangeDrawsWhatAFreshDrawingDraws) {
    const Sprite soft = Art(true);
    struct Case {
        const char* what;
        std::function<void(Image& plain, Image& turned, Text&)> change;
    };
    // At three units to a pixel, -89.9 instead of -90 is a shift of 0.03 pixels and -87 is a whole
    // one. For 8-bit colours, 0.001 x 255 is about a quarter of a step, while 0.01 x 255 is two
    // and a half.
    const Case cases[] = {
        {"an image moved by a fraction of a pixel",
         [](Image& image, Image&, Text&) {
             image.rectTransform().SetAnchoredPosition({-89.9f, 300.2f});
         }},
        {"an image moved by a pixel",
         [](Image& image, Image&, Text&) {
             image.rectTransform().SetAnchoredPosition({-87.0f, 300.0f});
         }},
        {"an image grown by a fraction of a pixel",
         [](Image& image, Image&, Text&) {
             image.rectTransform().SetSizeDelta({210.4f, 180.0f});
         }},
        {"an image's colour moved less than a step",
         [](Image& image, Image&, Text&) {
             image.SetColor({1, 0.5f, 0.8f, 0.9f + 0.001f});
         }},
        {"an image's colour moved a step",
         [](Image& image, Image&, Text&) {
             image.SetColor({1, 0.5f, 0.8f, 0.9f + 0.01f});
         }},
        {"an image turned a little further",
         [](Image&, Image& turned, Text&) { turned.transform().SetLocalRotation(31); }},
        {"an image turned back straight",
         [](Image&, Image& turned, Text&) { turned.transform().SetLocalRotation(0); }},
        {"a text moved by a fraction of a pixel",
         [](Image&, Image&, Text& text) {
             text.rectTransform().SetAnchoredPosition({0.4f, -0.3f});
         }},
        {"a text moved by a pixel",
         [](Image&, Image&, Text& text) {
             text.rectTransform().SetAnchoredPosition({3.0f, 0.0f});
         }},
        {"a text set larger", [](Image&, Image&, Text& text) { text.fontSize = 90; }},
        {"a text's colour moved less than a step",
         [](Image&, Image&, Text& text) {
             text.SetColor({1, 1, 0.8f, 0.6f + 0.0005f});
         }},
        {"the group faded a little",
         [](Image& image, Image&, Text&) {
             // The change is handed only the two images and the text, so it reaches the group
             // through the image's parent. That works because the image is a direct child of the
             // part that carries the group.
             image.transform().parent()->gameObject().GetComponent<CanvasGroup>()->SetAlpha(0.749f);
         }},
    };
    for (const Case& c : cases) {
        ScopedRuntime fresh;
        Canvas& canvas = MakeCanvas();
        RectTransform& part = Part(canvas.rectTransform());
        part.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.75f);
        Image& image = ElementWith<Image>(part, "image", {-90, 300}, {210, 180});
        image.SetSprite(&soft);
        image.SetColor({1, 0.5f, 0.8f, 0.9f});
        Image& turned = ElementWith<Image>(part, "turned", {90, -300}, {210, 180});
        turned.SetSprite(&soft);
        turned.transform().SetLocalRotation(30);
        Text& text = ElementWith<Text>(part, "text", {0, 0}, {900, 300});
        text.SetText("SCORE 25");
        text.fontSize = 60;
        text.SetColor({1, 1, 0.8f, 0.6f});
        Forget();
        // Three frames without a change, so that the stage has something kept before the change is
        // made. They use worlds 0 and 1, which leaves world 2 as a backdrop not yet seen.
        for (int frame = 0; frame < 3; ++frame) {
            DrawOver(frame % 2);
        }
        c.change(image, turned, text);
        const Framebuffer changed = DrawOver(2);
        // Drawn with no further change, so this frame may reuse what the changed one left. Both
        // must be taken before the next Forget, which throws away the state being tested.
        const Framebuffer again = DrawOver(0);
        Forget();
        // The tree still holds the change, so this fresh drawing is the reference for it. Whether
        // the stage kept or redrew a part is not checked, only that the pixels agree.
        EXPECT_TRUE(Same(changed.Pixels(), DrawOver(2).Pixels())) << c.what;
        Forget();
        EXPECT_TRUE(Same(again.Pixels(), DrawOver(0).Pixels())) << c.what << ", the frame after";
    }
}

// A change to what a kept canvas draws shows in the very next frame.
TEST_F(KeptLayerTest, AChangeAfterKeepingShowsAtOnce) {
    Canvas& canvas = MakeCanvas();
    Image& panel = ElementWith<Image>(canvas.rectTransform(), "panel", {0, 0}, {300, 300});
    Text& label = ElementWith<Text>(canvas.rectTransform(), "label", {0, 0}, {300, 300});
    label.SetText("1");
    label.SetColor({0, 0, 0, 1});
    // Lets the stage settle on a kept canvas. Forget is not called anywhere in this test, so the
    // stage has to notice each change by itself.
    for (int frame = 0; frame < 3; ++frame) {
        DrawOver(0);
    }
    panel.SetColor({0, 0, 1, 1});
    // Ten pixels in from the panel's left edge, at column 130, and clear of the label, so the
    // panel's new colour is seen unmixed.
    EXPECT_EQ(DrawOver(0).At(140, 320), (Color32{0, 0, 255, 255}));
    const Framebuffer one = DrawOver(0);
    label.SetText("7");
    // The same world and panel as in the reference; only the text differs, so equal pictures would
    // mean that the old label had been put back.
    EXPECT_FALSE(Same(DrawOver(0).Pixels(), one.Pixels()));
    label.SetText("1");
    // Returning to the earlier text must restore the earlier picture exactly, with nothing left
    // over from the frame in between.
    EXPECT_TRUE(Same(DrawOver(0).Pixels(), one.Pixels()));
}

}  // namespace
}  // namespace platform
