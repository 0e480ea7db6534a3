/*
 * Checks the way from anchors, pivots, offsets and canvas scale to whole framebuffer pixels. The
 * layout tests build elements under a canvas, set their values and compare framebufferRect() with
 * numbers worked out by hand, while others call the scaler or the rectangle conversion directly.
 * Canvas units have y pointing up and framebuffer pixels have y pointing down, so expected y
 * values are measured from the top. Screen and framebuffer sizes are shared state: a test that
 * needs others than the fixture's sets them before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

struct Screenful {
    int width;
    int height;
    float match;
    Vec2 framebuffer;
};

// The first five values go to the element as they stand, in reference units; the last two are the
// pixels expected for them. On both screens three units make one pixel.
struct Placement {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    RectInt onPhone;  // 1080x1920 over 360x640
    RectInt onTall;   // 1080x2340 matched on width, over 360x780
};

class RectLayoutTest : public UiTest {};

// The centred case shows the sum: 300x150 units are 100x50 pixels, so x is (360 - 100) / 2 = 130
// and y is (640 - 50) / 2 = 295, or (780 - 50) / 2 = 365 on the tall screen. Cases anchored to the
// top keep their y on both.
TEST_F(RectLayoutTest, AnchoredRectanglesLandOnTheSamePixelsOnEveryScreen) {
    const Placement cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {300, 150},
         {130, 295, 100, 50},
         {130, 365, 100, 50}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, -60},
         {300, 90},
         {10, 20, 100, 30},
         {10, 20, 100, 30}},
        {"bottom-right, centre pivot",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-150, 150},
         {300, 300},
         {260, 540, 100, 100},
         {260, 680, 100, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-60, -120},
         {10, 20, 340, 600},
         {10, 20, 340, 740}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 0, 360, 50}, {0, 0, 360, 50}},
    };
    // The first screen has the reference size, so its match value makes no difference. On the
    // second, a match of 0 takes the scale from the width alone, which keeps it at 1 and gives the
    // canvas 2340 units of height.
    const Screenful screens[] = {{1080, 1920, 0.5f, {360, 640}}, {1080, 2340, 0.0f, {360, 780}}};
    for (int s = 0; s < 2; ++s) {
        Screen::SetSize(screens[s].width, screens[s].height);
        UiScreen::SetFramebufferSize(screens[s].framebuffer);
        Canvas& canvas = MakeCanvas();
        canvas.scaler.matchWidthOrHeight = screens[s].match;
        for (const Placement& c : cases) {
            RectTransform& rect = CreateUiObject(c.name, &canvas.rectTransform());
            rect.SetAnchors(c.anchorMin, c.anchorMax);
            rect.SetPivot(c.pivot);
            rect.SetAnchoredPosition(c.anchoredPosition);
            rect.SetSizeDelta(c.sizeDelta);
            EXPECT_EQ(rect.framebufferRect(), s == 0 ? c.onPhone : c.onTall)
                << c.name << " on screen " << s << ": " << rect.framebufferRect().x << ","
                << rect.framebufferRect().y << " " << rect.framebufferRect().width << "x"
                << rect.framebufferRect().height;
        }
    }
}

TEST_F(RectLayoutTest, ScaleFactorBlendsWidthAndHeight) {
    CanvasScaler scaler;
    // With growth on tall screens turned off, the result depends on the match value alone.
    scaler.growWithTallScreens = false;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({1080, 1920}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540, 960}), 0.5f);
    scaler.matchWidthOrHeight = 1.0f;
    // A match of 1 uses the height alone: 2400 / 1920 = 1.25.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({1080, 2400}), 1.25f);
    scaler.matchWidthOrHeight = 0.5f;
    // The width ratio is 2 and the height ratio 1. The blend is geometric, so halfway lies at the
    // square root of 2 and not at the average, 1.5.
    EXPECT_NEAR(scaler.ScaleFactor({2160, 1920}), std::sqrt(2.0f), 1e-5f);
}

// The default scaler keeps element sizes on a taller phone and moves the anchored edges apart;
// screens wider than the reference still blend.
TEST_F(RectLayoutTest, DefaultScalerGrowsWithTallScreensOnly) {
    const CanvasScaler scaler;
    struct Case {
        Vec2 screen;
        float scale;
    };
    // On screens taller than the reference shape the width decides: 1170 / 1080 gives 1 + 90 /
    // 1080, whatever the height. The wide 2160x1920 screen gives the square root of 2, which is
    // the blend at a match of 0.5.
    const Case cases[] = {
        {{1080, 1920}, 1.0f}, {{1080, 2340}, 1.0f},
        {{1080, 2400}, 1.0f}, {{1170, 2532}, 1.0f + 90.0f / 1080.0f},
        {{540, 1200}, 0.5f},  {{2160, 1920}, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(RectLayoutTest, TallPhoneKeepsBottomAndTopAnchoredElementsAtTheirEdges) {
    Screen::SetSize(1080, 2340);
    UiScreen::SetFramebufferSize({360, 780});
    Canvas& canvas = MakeCanvas();
    RectTransform& bottom = CreateUiObject("bottom row", &canvas.rectTransform());
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.SetPivot({0.5f, 0});
    bottom.SetSizeDelta({0, 220});
    bottom.SetAnchoredPosition({0, 70});
    RectTransform& top = CreateUiObject("top bar", &canvas.rectTransform());
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({-90, 120});
    top.SetAnchoredPosition({0, -60});
    // The same pixel sizes and distances from the edges as on a 9:16 phone.
    EXPECT_EQ(bottom.framebufferRect(), (RectInt{0, 683, 360, 74}));
    EXPECT_EQ(top.framebufferRect(), (RectInt{15, 20, 330, 40}));
}

TEST_F(RectLayoutTest, SafeAreaFitterKeepsItsRectangleOnTheSafeArea) {
    Screen::SetSize(1080, 2340);
    UiScreen::SetFramebufferSize({360, 780});
    // A notch of 132 screen pixels at the top and a home indicator of 102 at the bottom.
    Screen::SetSafeArea({0, 102, 1080, 2340 - 102 - 132});
    Canvas& canvas = MakeCanvas();
    RectTransform& safe = CreateUiObject("safe", &canvas.rectTransform());
    safe.gameObject().AddComponent<SafeAreaFitter>();
    RectTransform& button = CreateUiObject("button", &safe);
    button.SetAnchors({0, 0}, {0, 0});
    button.SetPivot({0, 0});
    button.SetSizeDelta({300, 210});
    UiStage::Layout();
    EXPECT_EQ(safe.framebufferRect(), (RectInt{0, 44, 360, 780 - 44 - 34}));
    // The button has no fitter of its own; it moves because its parent's bottom edge does. Its top
    // goes from 676 here to 710 once the inset is gone.
    EXPECT_EQ(button.framebufferRect(), (RectInt{0, 780 - 34 - 70, 100, 70}));
    // A safe area that changes (a rotation, a new inset) is followed on the next layout.
    Screen::SetSafeArea({0, 0, 1080, 2340});
    UiStage::Layout();
    EXPECT_EQ(button.framebufferRect(), (RectInt{0, 780 - 70, 100, 70}));
}

TEST_F(RectLayoutTest, CornersOffsetsAndConversions) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas.rectTransform(), "panel", {0, 0}, {600, 600});
    RectTransform& child = CreateUiObject("child", &panel);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    // In the panel's space the child spans -290 to 270 across and -280 to 260 up, hence 560x540.
    // rect() is measured from the child's own pivot at its centre, so it starts at half the size,
    // negated.
    EXPECT_EQ(child.rect(), (Rect{-280, -270, 560, 540}));
    EXPECT_EQ(child.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(child.offsetMax(), (Vec2{-30, -40}));

    // The panel's lower-left corner is 240 units from the screen's left and 660 from its bottom.
    const auto corners = panel.GetWorldCorners();
    // Corner 0 is the lower left and corner 2, diagonally across, the upper right. The panel's
    // centre is at {540, 960}, which the conversion below subtracts from a point to make it local.
    EXPECT_EQ(corners[0], (Vec2{240, 660}));
    EXPECT_EQ(corners[2], (Vec2{840, 1260}));
    const Vec2 local = panel.InverseTransformPoint({300, 700});
    EXPECT_EQ(local, (Vec2{-240, -260}));
    EXPECT_EQ(panel.TransformPoint(local), (Vec2{300, 700}));

    // Scaling happens around the pivot.
    panel.SetLocalScale({0.5f, 0.5f});
    EXPECT_EQ(panel.worldRect(), (Rect{390, 810, 300, 300}));

    RectTransform& edge = CreateUiObject("edge", &canvas.rectTransform());
    edge.SetInsetAndSizeFromParentEdge(RectEdge::Top, 90, 300);
    // Each call sets one axis only, so the top inset made just before must survive this one.
    edge.SetInsetAndSizeFromParentEdge(RectEdge::Left, 30, 150);
    EXPECT_EQ(edge.framebufferRect(), (RectInt{10, 30, 50, 100}));
    edge.SetLocalPosition(edge.localPosition() + Vec2{30, 0});
    // A shift of 30 units is 10 pixels, from 10 to 20.
    EXPECT_EQ(edge.framebufferRect().x, 20);
}

// Edges round half away from zero by hand (no library call per edge); a slip of one pixel
// would open a seam between neighbouring panels or shift a whole column of buttons. Screen and
// framebuffer of one power-of-two size map each x exactly, so only the rounding is under test.
TEST(ScreenRectToFramebuffer, EdgesRoundHalvesAwayFromZeroWithinTheLimit) {
    struct Case {
        const char* name;
        float x;
        int pixel;
    };
    // The largest float below a half catches rounding done by adding 0.5 and cutting off: that sum
    // itself rounds up to 1 in float and would give pixel 1 instead of 0.
    const float belowHalf = std::nextafter(0.5f, 0.0f);
    // Edges are held within a million either way, which also keeps values such as 3.0e9, too large
    // for a 32-bit int, from reaching the cast. Not a number has no nearest pixel and ends at the
    // lower limit.
    const Case cases[] = {
        {"zero", 0.0f, 0},
        {"a half", 0.5f, 1},
        {"just below a half", belowHalf, 0},
        {"one and a half", 1.5f, 2},
        {"two and a half", 2.5f, 3},
        {"just below two and a half", std::nextafter(2.5f, 0.0f), 2},
        {"minus a half", -0.5f, -1},
        {"just above minus a half", -belowHalf, 0},
        {"minus two and a half", -2.5f, -3},
        {"a half below the limit", 999999.5f, 1000000},
        {"a half above minus the limit", -999999.5f, -1000000},
        {"past the limit", 3.0e9f, 1000000},
        {"past minus the limit", -3.0e9f, -1000000},
        {"infinity", INFINITY, 1000000},
        {"minus infinity", -INFINITY, -1000000},
        {"not a number", NAN, -1000000},
    };
    const Vec2 size{1024, 1024};
    for (const Case& c : cases) {
        EXPECT_EQ(UiScreen::ScreenRectToFramebuffer({c.x, 0, 0, 0}, size, size).x, c.pixel)
            << c.name;
    }
}

// The rectangle conversion works the corners out itself; its edges are those of the point
// conversion, rounded as lround rounds, on the screens the game meets.
TEST_F(RectLayoutTest, RectangleEdgesAreTheRoundedCornersOfThePointConversion) {
    struct Phone {
        int width;
        int height;
        Vec2 framebuffer;
    };
    const Phone phones[] = {{1080, 1920, {360, 640}},
                            {1080, 2340, {360, 780}},
                            {720, 1280, {360, 640}},
                            {1170, 2532, {390, 844}}};
    // The rectangles cover the whole screen, edges that fall on or near halves, one partly outside
    // with no width, and one smaller than a pixel.
    const Rect rects[] = {{0, 0, 1080, 1920},
                          {1.5f, 7.5f, 301.5f, 97.5f},
                          {-40.2f, 10.8f, 0, 33.3f},
                          {539.9f, 959.1f, 0.3f, 0.6f},
                          {1000.5f, 1.51f, 79.49f, 2.99f}};
    for (const Phone& phone : phones) {
        Screen::SetSize(phone.width, phone.height);
        UiScreen::SetFramebufferSize(phone.framebuffer);
        for (const Rect& r : rects) {
            const Vec2 a = UiScreen::ScreenToFramebuffer({r.x, r.y});
            const Vec2 b = UiScreen::ScreenToFramebuffer({r.x + r.width, r.y + r.height});
            // The conversion turns y over, so the rectangle's lower corner has the larger
            // framebuffer y; taking the minimum and maximum puts the edges in order.
            const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
            const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
            const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
            const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
            // The size is the difference of rounded edges, never a rounded size, so neighbours
            // that share an edge meet without a gap. On the first phone the rectangle at x 539.9
            // has both edges at pixel 180 and comes out with no width.
            EXPECT_EQ(UiScreen::ScreenRectToFramebuffer(r), (RectInt{x0, y0, x1 - x0, y1 - y0}))
                << phone.width << "x" << phone.height << " rect " << r.x << "," << r.y << " "
                << r.width << "x" << r.height;
        }
    }
}

}  // namespace
}  // namespace platform
