/*
 * Checks the layout groups and the size fitter by comparing computed rectangles with values worked
 * out by hand. Each test sets sizes, padding and spacing in canvas units, calls UiStage::Layout,
 * and reads the result in units or in framebuffer pixels. Three units make one pixel, and
 * framebuffer y runs downwards from the top. Settings are plain fields, so after changing them a
 * test runs Layout again before it reads any rectangle.
 */
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    Canvas& canvas = MakeCanvas();
    RectTransform& column = Element(canvas.rectTransform(), "column", {0, 0}, {600, 900});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {.left = 30, .right = 30, .top = 60, .bottom = 0};
    group.spacing = 30;
    group.childAlignment = TextAnchor::UpperCenter;
    RectTransform& a = Element(column, "a", {0, 0}, {300, 150});
    RectTransform& b = Element(column, "b", {0, 0}, {450, 90});
    // An inactive child must take neither room nor spacing; counted in, its 300 units would show
    // in the preferred height.
    Element(column, "hidden", {0, 0}, {300, 300}).gameObject().SetActive(false);
    UiStage::Layout();
    // Column top is 300 px into the framebuffer band: x 80..280, y 170..470.
    EXPECT_EQ(a.framebufferRect(), (RectInt{130, 190, 100, 50}));
    // Top padding is 60 / 3 = 20 pixels, so a starts at 170 + 20 = 190; b follows at 190 + 50 + 10
    // = 250. Centred on x 180, b's 150 pixels begin at 105.
    EXPECT_EQ(b.framebufferRect(), (RectInt{105, 250, 150, 30}));
    // The width is the widest child plus side padding, 450 + 30 + 30 = 510.
    EXPECT_EQ(group.PreferredSize(), (Vec2{510, 60 + 150 + 30 + 90}));

    group.childAlignment = TextAnchor::LowerRight;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    UiStage::Layout();
    // The children and their gap take 150 + 30 + 90 = 270 units, or 90 pixels, so with no bottom
    // padding they start at 470 - 90 = 380. The width fills what the padding leaves: 600 - 60 =
    // 540 units, or 180 pixels.
    EXPECT_EQ(a.framebufferRect(), (RectInt{90, 380, 180, 50}));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceAndFitterGrowsContent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& row = Element(canvas.rectTransform(), "row", {0, 0}, {900, 150});
    HorizontalLayoutGroup& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    group.spacing = 30;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&Element(row, ui_test::Numbered("c", i), {0, 0}, {60, 150}));
        cells.back()->gameObject().AddComponent<LayoutElement>().preferredWidth = 60;
    }
    UiStage::Layout();
    // (900 - 60) / 3 = 280 units each, 30 apart.
    EXPECT_NEAR(cells[1]->worldRect().x - cells[0]->worldRect().x, 310, 1e-3f);
    EXPECT_NEAR(cells[2]->worldRect().width, 280, 1e-3f);

    ContentSizeFitter& fitter = row.gameObject().AddComponent<ContentSizeFitter>();
    group.childForceExpandWidth = false;
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiStage::Layout();
    // With expansion off, the row shrinks to the cells' preferred widths plus two gaps, 240 units
    // instead of 900.
    EXPECT_NEAR(row.rect().width, 3 * 60 + 2 * 30, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsWithFixedColumns) {
    Canvas& canvas = MakeCanvas();
    RectTransform& grid = Element(canvas.rectTransform(), "grid", {0, 0}, {900, 900});
    GridLayoutGroup& group = grid.gameObject().AddComponent<GridLayoutGroup>();
    group.cellSize = {270, 150};
    group.spacing = {30, 30};
    group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        // The children's own 10 x 10 size is deliberately unlike cellSize, which must replace it.
        cells.push_back(&Element(grid, ui_test::Numbered("g", i), {0, 0}, {10, 10}));
    }
    UiStage::Layout();
    // Grid's top-left is framebuffer (30, 170).
    EXPECT_EQ(cells[0]->framebufferRect(), (RectInt{30, 170, 90, 50}));
    EXPECT_EQ(cells[2]->framebufferRect(), (RectInt{230, 170, 90, 50}));
    // Index 4 falls in the second row, second column: x is 30 + 90 + 10 = 130 and y is 170 + 50 +
    // 10 = 230.
    EXPECT_EQ(cells[4]->framebufferRect(), (RectInt{130, 230, 90, 50}));
    EXPECT_EQ(group.GridShape(5), (std::pair<int, int>{3, 2}));
}

TEST_F(LayoutTest, TextFitterTakesTheTextSize) {
    Canvas& canvas = MakeCanvas();
    // The starting 30 x 30 differs from the text's size on both axes, so each fit mode has to do
    // its work.
    Text& text = ElementWith<Text>(canvas.rectTransform(), "label", {0, 0}, {30, 30});
    text.SetText("ABC");
    ContentSizeFitter& fitter = text.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiStage::Layout();
    // 17 x 9 pixels at 3 units a pixel.
    EXPECT_EQ(text.rectTransform().rect().width, 51);
    EXPECT_EQ(text.rectTransform().rect().height, 27);
}

}  // namespace
}  // namespace platform
