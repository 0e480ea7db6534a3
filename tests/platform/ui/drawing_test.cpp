/*
 * Builds small trees of canvases and elements, has the stage draw them into a framebuffer, and
 * checks single pixels and the bounds of what was lit. Screen canvases are laid out three units to
 * a framebuffer pixel, so an element of {300, 300} at the centre covers 100 x 100 pixels from
 * (130, 270). The fixture clears its framebuffer before each drawing, so a test can change the
 * tree, draw again and judge that frame alone. Two tests leave this path: the blend test drives
 * the painter directly against a per-pixel calculation, and the tween test checks values without
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cameras.h"
#include "platform/tween.h"
#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::LitBounds;
using ui_test::UiTest;

class DrawingTest : public UiTest {
protected:
    // Left at its default size, 360 x 640, which the expected pixel positions throughout these
    // tests depend on.
    Framebuffer fb;
    void Draw() {
        // Opaque black wipes out the previous frame. Without it LitBounds would also measure what
        // earlier drawings in the same test had left behind.
        fb.Clear({0, 0, 0, 255});
        UiStage::Draw(fb);
    }
};

TEST_F(DrawingTest, GroupAlphaMultipliesDownTheTree) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas.rectTransform(), "panel", {0, 0}, {300, 300});
    // The panel has no graphic of its own; its alpha can reach the image only through the group on
    // the element between them.
    panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = Element(panel, "inner", {0, 0}, {300, 300});
    // The image ends up at 0.5 x 0.5 = 0.25, and 255 x 0.25 = 63.75 rounds to 64. Counting only
    // the nearest group would give about 128.
    inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = inner.gameObject().AddComponent<Image>();
    image.SetColor({1, 1, 1, 1});
    Draw();
    EXPECT_EQ(fb.At(180, 320).r, 64);  // a quarter of white over black
    EXPECT_EQ(LitBounds(fb), (RectInt{130, 270, 100, 100}));
}

// The stage keeps what it found in the tree from one frame to the next; every change of shape
// made after a frame is drawn must still show in the next one.
TEST_F(DrawingTest, ChangesToTheTreeBetweenFramesShowInTheNextFrame) {
    Canvas& canvas = MakeCanvas();
    // Covers pixel columns 55 to 104, but has nothing to draw yet, so the first check at column 80
    // finds black.
    RectTransform& left = Element(canvas.rectTransform(), "left", {-300, 0}, {150, 150});
    Image& red = ElementWith<Image>(canvas.rectTransform(), "red", {0, 0}, {300, 300});
    red.SetColor({1, 0, 0, 1});
    // Same place and size as red and created after it, so green hides red completely until the
    // sibling order changes.
    Image& green = ElementWith<Image>(canvas.rectTransform(), "green", {0, 0}, {300, 300});
    green.SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(fb.At(80, 320), (Color32{0, 0, 0, 255}));

    // A graphic added to an element already drawn.
    left.gameObject().AddComponent<Image>().SetColor({0, 0, 1, 1});
    Draw();
    EXPECT_EQ(fb.At(80, 320), (Color32{0, 0, 255, 255}));

    // Siblings reordered: red now draws last.
    red.transform().SetAsLastSibling();
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{255, 0, 0, 255}));

    // Switched off, then moved under another parent.
    red.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{0, 255, 0, 255}));
    red.gameObject().SetActive(true);
    // With false the local placement is kept, so red moves along to its new parent's centre at
    // column 80. It covers columns 30 to 129 there, over the parent's blue, and no longer reaches
    // column 180, where green shows.
    red.transform().SetParent(&left.transform(), false);
    Draw();
    EXPECT_EQ(fb.At(80, 320), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(fb.At(180, 320), (Color32{0, 255, 0, 255}));

    // A second canvas drawn over the first, then under it by its sorting order alone.
    Canvas& over = MakeCanvas(1, "Over");
    // An Image with no colour set draws opaque white. It covers exactly the pixels green does, so
    // the centre pixel alone tells which canvas was drawn last.
    ElementWith<Image>(over.rectTransform(), "white", {0, 0}, {300, 300});
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{255, 255, 255, 255}));
    over.SetSortingOrder(-1);
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{0, 255, 0, 255}));

    // A fitter added later runs in the next layout pass.
    Text& label = ElementWith<Text>(canvas.rectTransform(), "label", {0, 0}, {10, 10});
    label.SetText("WIDE TEXT");
    Draw();
    // The label has already been laid out once at 10 units wide. Nothing here asks for a layout,
    // so the next Draw has to find the new fitter by itself.
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Draw();
    EXPECT_GT(label.rectTransform().rect().width, 100.0f);
}

TEST_F(DrawingTest, FilledImagesShowOnlyTheirPart) {
    Canvas& canvas = MakeCanvas();
    Image& bar = ElementWith<Image>(canvas.rectTransform(), "bar", {0, 0}, {300, 30});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    // 0.3 of the bar's 100 pixels is 30 columns: 130 to 159 from the left, and 200 to 229 once the
    // origin is the other end.
    bar.SetFillAmount(0.3f);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{130, 315, 30, 10}));
    bar.fillOrigin = 1;
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{200, 315, 30, 10}));

    // A radial quarter from the bottom, clockwise, covers the lower-left quadrant.
    bar.gameObject().GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    bar.fillMethod = FillMethod::Radial360;
    // The horizontal case left the origin at 1. The radial fill reads the same field for its
    // starting side, so it has to be set back for the bottom.
    bar.fillOrigin = 0;
    bar.SetFillAmount(0.25f);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{130, 320, 50, 50}));
}

TEST_F(DrawingTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    const Color32 r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255};
    // Corners red, edges green and centre blue, so a pixel's colour tells which of the nine parts
    // of the sprite painted it.
    const Sprite frame("frame", 3, 3, {r, g, r, g, b, g, r, g, r}, {1.5f, 1.5f});
    Canvas& canvas = MakeCanvas();
    Image& panel = ElementWith<Image>(canvas.rectTransform(), "panel", {0, 0}, {30, 30});
    panel.SetSprite(&frame);
    panel.type = ImageType::Sliced;
    // One sprite pixel is kept on each side. Of the 10 x 10 pixels drawn, that leaves columns 176
    // to 183 and rows 316 to 323 for the single blue pixel.
    panel.sliceLeft = panel.sliceRight = panel.sliceTop = panel.sliceBottom = 1;
    panel.gameObject().GetComponent<RectTransform>()->SetSizeDelta({30, 30});
    Draw();
    // 10 x 10 pixels at (175, 315): one-pixel corners, stretched edges and centre.
    EXPECT_EQ(fb.At(175, 315), r);
    EXPECT_EQ(fb.At(184, 324), r);
    EXPECT_EQ(fb.At(180, 315), g);
    EXPECT_EQ(fb.At(175, 320), g);
    EXPECT_EQ(fb.At(180, 320), b);
    EXPECT_EQ(fb.At(183, 323), b);
    // Now each sprite pixel covers 10 / 3 pixels. The second column samples at 1.5 x 3 / 10 =
    // 0.45, still sprite column 0, so (176, 316) turns from blue to red.
    panel.type = ImageType::Simple;
    Draw();
    EXPECT_EQ(fb.At(176, 316), r) << "stretched, the corner pixel grows";
}

TEST_F(DrawingTest, RectMaskClipsDrawingAndThePointer) {
    Canvas& canvas = MakeCanvas();
    RectTransform& window = Element(canvas.rectTransform(), "window", {0, 0}, {300, 300});
    RectMask& mask = window.gameObject().AddComponent<RectMask>();
    // 300 x 30 pixels from column 30, so it sticks out of the window's columns 130 to 229 on both
    // sides.
    Image& wide = ElementWith<Image>(window, "wide", {0, 0}, {900, 90});
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{130, 305, 100, 30}));
    // Column 100 is on the image but outside the window, and a part that is clipped away must not
    // take the pointer either. Raycast works in screen coordinates, hence the conversion from
    // pixels.
    EXPECT_EQ(UiStage::Raycast(UiScreen::FramebufferToScreen({100, 320})), nullptr);
    EXPECT_EQ(UiStage::Raycast(UiScreen::FramebufferToScreen({150, 320})), &wide.gameObject());
    mask.SetEnabled(false);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{30, 305, 300, 30}));
}

TEST_F(DrawingTest, CutoutDarkensAllButTheHole) {
    Canvas& canvas = MakeCanvas();
    RectTransform& background = CreateUiObject("background", &canvas.rectTransform());
    background.Stretch();
    background.gameObject().AddComponent<Image>().SetColor({1, 1, 1, 1});
    RectTransform& target = Element(canvas.rectTransform(), "target", {0, 0}, {300, 150});
    // Created after the background, so that it draws on top of it; the target has no graphic and
    // only supplies the hole's rectangle.
    RectTransform& overlay = CreateUiObject("overlay", &canvas.rectTransform());
    overlay.Stretch();
    CutoutMask& mask = overlay.gameObject().AddComponent<CutoutMask>();
    // An alpha of 0.5 becomes 128, and black at 128 over white leaves 255 - 128 = 127, the value
    // expected outside the hole.
    mask.SetColor({0, 0, 0, 0.5f});
    mask.FitTo(&target);
    Draw();
    EXPECT_EQ(fb.At(180, 320), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(fb.At(130, 295), (Color32{255, 255, 255, 255}));  // the hole's corner pixel
    // One pixel left of the hole's first column, 130: together with the check before it this pins
    // the edge exactly.
    EXPECT_EQ(fb.At(129, 295).r, 127);
    EXPECT_EQ(fb.At(10, 10).r, 127);
    mask.drawOverlay = false;
    Draw();
    EXPECT_EQ(fb.At(10, 10).r, 255);
}

TEST_F(DrawingTest, HighlightPulseRingsTheTargetAndGrows) {
    Canvas& canvas = MakeCanvas();
    RectTransform& target = Element(canvas.rectTransform(), "target", {0, 0}, {300, 150});
    RectTransform& effect = CreateUiObject("pulse", &canvas.rectTransform());
    HighlightPulse& pulse = effect.gameObject().AddComponent<HighlightPulse>();
    pulse.SetColor({1, 1, 1, 1});
    pulse.Play(target);
    Draw();
    // Target pixels 130..229 x 295..344; the ring is 3 pixels outside them.
    EXPECT_EQ(LitBounds(fb), (RectInt{127, 292, 106, 56}));
    EXPECT_EQ(fb.At(180, 320), (Color32{0, 0, 0, 255}));
    // After half a second the ring has moved from 3 to 7 pixels outside the target: 130 - 7 = 123,
    // and 100 + 2 x 7 = 114 wide. It also fades on the way, so its pixels are below full white.
    Frame(0.5f);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{123, 288, 114, 64}));
    EXPECT_LT(fb.At(123, 300).r, 255);
    pulse.Stop();
    Draw();
    EXPECT_EQ(LitBounds(fb), RectInt{});
    EXPECT_FALSE(pulse.isPlaying());

    // Swelling the target too, and putting its scale back afterwards.
    pulse.scaleAmount = 0.2f;
    pulse.Play(target);
    Frame(0.5f);
    // 1 + scaleAmount at the half-second mark. Stopping at this point, with the target at its
    // swollen size, shows that Stop restores the scale rather than leaving it where the pulse was.
    EXPECT_NEAR(target.localScale().x, 1.2f, 1e-4f);
    pulse.Stop();
    EXPECT_EQ(target.localScale(), (Vec2{1, 1}));
}

TEST_F(DrawingTest, TextElementDrawsInItsRectangle) {
    Canvas& canvas = MakeCanvas();
    Text& text = ElementWith<Text>(canvas.rectTransform(), "label", {0, 0}, {300, 90});
    text.SetText("HI");
    text.horizontalAlign = HorizontalAlign::Center;
    text.verticalAlign = VerticalAlign::Middle;
    text.fontSize = 60;  // scale 2
    // Across, (100 - 18) / 2 = 41. Down, the lit pixels start 6 rows from the top and leave 10
    // below, not 8 and 8, so the lit height alone does not decide the vertical position.
    Draw();
    // "HI" is 5+1+3 = 9 pixels wide at scale 1: 18 x 14 at scale 2, centred in 100 x 30.
    EXPECT_EQ(LitBounds(fb), (RectInt{130 + 41, 305 + 6, 18, 14}));
}

// Translucent fills and art blend many pixels at a time; each pixel must still come out as
// BlendOver gives it, over every value below, for every run length (tails of 1 to 3 pixels
// included) and every alpha.
TEST_F(DrawingTest, TranslucentFillsAndArtBlendEachPixelAsOneBlendWould) {
    // Every value of every channel below, in neighbouring pixels.
    Framebuffer world(360, 640);
    for (int y = 0; y < world.Height(); ++y) {
        for (int x = 0; x < world.Width(); ++x) {
            // The casts wrap modulo 256, negative values included, so each channel runs through
            // its whole range at a different pace: at x = 100 green is 300 - 256 = 44. Alpha stays
            // 255, as in a finished world.
            world.At(x, y) = {static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(3 * x),
                              static_cast<std::uint8_t>(255 - x - 7 * y), 255};
        }
    }
    const auto modulate = [](Color32 p, Color32 t) {
        // Adding 127 before dividing rounds to the nearest value: alpha 180 tinted by 84 is 15120
        // / 255 = 59.3, and (15120 + 127) / 255 gives 59.
        const auto m = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
        return Color32{m(p.r, t.r), m(p.g, t.g), m(p.b, t.b), m(p.a, t.a)};
    };
    // A 7x5 sprite of one colour with a hole in every row, stretched 4x: stretches of one
    // colour between the holes.
    const Color32 ink{200, 90, 30, 180};
    std::vector<Color32> pixels(7 * 5, ink);
    for (int y = 0; y < 5; ++y) {
        // The hole moves one column to the right with each row, from column 2 to column 6, so the
        // runs on either side of it differ in length from row to row.
        pixels[static_cast<std::size_t>(y * 7 + (y + 2) % 7)] = {0, 0, 0, 0};
    }
    const Sprite art("art", 7, 5, std::move(pixels), {3.5f, 2.5f});
    struct Case {
        const char* what;
        RectInt rect;
        Color32 colour;
        bool sprite;
    };
    // Clipping changes run lengths: the rectangle from x = -2 keeps columns 0 to 2 of its five,
    // and the one from x = 340 keeps 20 of its 31. Sampling must still go by the full width, or
    // clipped art would be squeezed.
    const Case cases[] = {
        {"a shade over the whole framebuffer", {0, 0, 360, 640}, {20, 20, 30, 140}, false},
        {"the faintest shade, a run of 1", {5, 9, 1, 300}, {255, 255, 255, 1}, false},
        {"a near-opaque shade, runs of 2", {7, 3, 2, 300}, {0, 128, 255, 254}, false},
        {"a half shade, runs of 3 off the framebuffer's edge",
         {-2, 200, 5, 300},
         {9, 200, 77, 128},
         false},
        {"art tinted dark and faint", {11, 17, 28, 20}, {0, 0, 0, 84}, true},
        {"art at its own colours, odd width", {40, 50, 29, 23}, {255, 255, 255, 255}, true},
        {"art tinted and clipped on the right", {340, 60, 31, 20}, {255, 128, 64, 200}, true},
    };
    for (const Case& c : cases) {
        // A copy for each case, because the untouched world is needed again below as the backdrop
        // of the expected pixels.
        Framebuffer drawn = world;
        UiPainter painter(drawn);
        ImageDraw image;
        image.rect = c.rect;
        image.colour = c.colour;
        image.sprite = c.sprite ? &art : nullptr;
        painter.DrawImage(image);
        for (int y = 0; y < world.Height(); ++y) {
            for (int x = 0; x < world.Width(); ++x) {
                Color32 expected = world.At(x, y);
                // Pixels outside the rectangle are compared as well and must equal the world,
                // which catches a run that writes past its end.
                const bool inside = x >= c.rect.x && x < c.rect.x + c.rect.width && y >= c.rect.y &&
                                    y < c.rect.y + c.rect.height;
                if (inside) {
                    Color32 source = c.colour;
                    if (c.sprite) {
                        // Sampled at pixel centres.
                        const auto at = [](int offset, int from, int to) {
                            // For 7 sprite columns over 29 pixels, offset 3 gives 3.5 x 7 / 29 =
                            // 0.84, column 0, and offset 4 gives 1.09, column 1. The min keeps a
                            // result rounded up to `from` inside the sprite.
                            return std::min(from - 1, static_cast<int>((offset + 0.5f) * from /
                                                                       static_cast<float>(to)));
                        };
                        const Color32 pixel = art.At(at(x - c.rect.x, 7, c.rect.width),
                                                     at(y - c.rect.y, 5, c.rect.height));
                        source = pixel.a == 0 ? Color32{0, 0, 0, 0} : modulate(pixel, c.colour);
                    }
                    BlendOver(expected, source);
                }
                // An ASSERT stops at the first wrong pixel; a broken blend could otherwise report
                // up to 230400 failures for one case.
                ASSERT_EQ(drawn.At(x, y), expected) << c.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(DrawingTest, RunawayScalesDrawWithoutOverflow) {
    Canvas& canvas = MakeCanvas();
    RectTransform& huge = Element(canvas.rectTransform(), "huge", {0, 0}, {300, 300});
    huge.gameObject().AddComponent<Image>();
    // 100 pixels times 1e30 is far beyond what an int holds, so the edges have to be limited to
    // the framebuffer before they become pixel positions.
    huge.SetLocalScale({1e30f, 1e30f});
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{0, 0, 360, 640}));
    huge.SetLocalScale({0, 0});
    Draw();
    EXPECT_EQ(LitBounds(fb), RectInt{});
    huge.SetSizeDelta({std::nanf(""), 300});
    huge.SetLocalScale({1, 1});
    // A NaN width has no right pixels to compare. The frame has to complete, and the pointer at
    // the middle of the screen must hit nothing.
    Draw();
    EXPECT_EQ(UiStage::Raycast({540, 960}), nullptr);
}

TEST_F(DrawingTest, RotatedImagesTurnAroundTheirPivot) {
    Canvas& canvas = MakeCanvas();
    Image& bar = ElementWith<Image>(canvas.rectTransform(), "bar", {0, 0}, {90, 30});
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{165, 315, 30, 10}));
    // The bar is centred on its pivot at (180, 320), so a quarter turn swaps 30 x 10 for 10 x 30
    // about the same centre.
    bar.transform().SetLocalRotation(90);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{175, 305, 10, 30}));
    // A quarter turn of a parent turns the picture as well.
    bar.transform().SetLocalRotation(45);
    // The 45 degrees set on the bar replace its earlier 90, and the canvas adds another 45. The
    // total is 90 again, about the same centre, so the bounds match the previous ones.
    canvas.transform().SetLocalRotation(45);
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{175, 305, 10, 30}));
}

TEST_F(DrawingTest, WorldSpaceCanvasFollowsTheCamera) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    Camera::SetTargetSize(360, 640);
    GameObject& root = GameObject::Create("World Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    // 32 framebuffer pixels a world unit: at a scale of 1/32 a unit is a pixel.
    root.transform().SetPosition({2, 1});
    // World y points up and framebuffer y down: the centre lands at 180 + 2 x 32 = 244 and 320 -
    // 32 = 288, and half of 100 x 50 off that gives (194, 263).
    root.transform().SetLocalScale({1.0f / 32, 1.0f / 32});
    canvas.rectTransform().SetSizeDelta({100, 50});
    RectTransform& label = CreateUiObject("label", &canvas.rectTransform());
    label.Stretch();
    label.gameObject().AddComponent<Image>();
    UiStage::Layout();
    EXPECT_EQ(label.framebufferRect(), (RectInt{194, 263, 100, 50}));
    cameraObject.transform().SetPosition({1, 0});
    // Read with no layout since the camera moved: the rectangle has to follow the camera at once,
    // 32 pixels to the left for one unit to the right.
    EXPECT_EQ(label.framebufferRect(), (RectInt{162, 263, 100, 50}));
    Draw();
    EXPECT_EQ(LitBounds(fb), (RectInt{162, 263, 100, 50}));
}

TEST_F(DrawingTest, TweensFadeElementsAndStopWhenTheyAreDestroyed) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas.rectTransform(), "panel", {0, 0}, {300, 300});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    Tween fade = UiTweens::Fade(group, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Update(0, 0);  // starts
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(&group));

    Image& image = panel.gameObject().AddComponent<Image>();
    Tween move = UiTweens::AnchorPosY(panel, 300, 1.0f);
    // At this point the fade has half its second left and the other two tweens have not been
    // updated once.
    Tween colour = UiTweens::Fade(image, 0.0f, 1.0f);
    Destroy(panel.gameObject());
    FrameLoop::Frame(0.0f);
    // Only 0.2 seconds pass after the destruction, so none of the three one-second tweens can have
    // run out by itself. They have to end because their targets are gone.
    Tweens::Update(0.1f, 0.1f);
    Tweens::Update(0.1f, 0.1f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(colour.IsActive());
}

}  // namespace
}  // namespace platform
