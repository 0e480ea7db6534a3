/*
 * Exercises the overlay that darkens the screen around a target control and lets taps through only
 * at the hole over it. The fixture puts two buttons with click counters on a scene canvas and the
 * overlay on a canvas of its own. Taps are given in reference units, converted to framebuffer
 * pixels and fed through Input into UiStage, so the counters show which button a tap really
 * reached. The remaining tests look at the hole's rectangle and at drawn pixels.
 */
#include "ui/cutout_mask.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/sprites.h"
#include "platform/ui.h"

namespace ui {
namespace {

using platform::Button;
using platform::Canvas;
using platform::CreateUiObject;
using platform::Framebuffer;
using platform::Input;
using platform::Rect;
using platform::RectTransform;
using platform::UiScreen;
using platform::UiStage;
using platform::Vec2;

// A control on the scene's own canvas and the overlay on its own canvas above, as a guided
// step uses them.
class CutoutMaskTest : public ::testing::Test {
protected:
    // Input and the event system are static, so both are reset here and in TearDown to keep a
    // pointer state from leaking between tests. The framebuffer is a third of the screen in each
    // direction, which Px relies on.
    void SetUp() override {
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        platform::Screen::SetSize(1080, 1920);
        UiScreen::SetFramebufferSize({360, 640});
        Input::Reset();
        platform::EventSystem::Reset();
        RectTransform& root = CreateUiObject("Scene Canvas", nullptr);
        root.gameObject().AddComponent<Canvas>();
        scene = &root;
        // Covers x from -350 to -50 and y from -575 to -425 about the screen's centre; the tap
        // positions in the tests are chosen from these edges.
        target = &MakeButton("Target", {-200, -500}, {300, 150}, &targetClicks);
        MakeButton("Other", {200, 500}, {300, 150}, &otherClicks);
        mask = &CutoutMask::CreateOnOwnCanvas();
    }
    void TearDown() override {
        Input::Reset();
        platform::EventSystem::Reset();
    }

    RectTransform& MakeButton(std::string name, Vec2 centre, Vec2 size, int* clicks) {
        RectTransform& rect = CreateUiObject(std::move(name), scene);
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        rect.gameObject().AddComponent<platform::Image>();
        // The listener writes through the pointer on each click, so the counter has to outlive the
        // button's use.
        rect.gameObject().AddComponent<Button>().onClick.AddListener([clicks] { ++*clicks; });
        return rect;
    }

    // Reference units from the screen's centre (3 a framebuffer pixel, y up) to framebuffer
    // pixels.
    static Vec2 Px(Vec2 reference) {
        // For example (-200, -500) becomes about (113.3, 486.7). The constants are half of 360 x
        // 640, so this does not fit a screen of another size.
        return {180.0f + reference.x / 3.0f, 320.0f - reference.y / 3.0f};
    }
    static void Frame() {
        // The stage has to see the pointer's state before EndFrame closes the input of this frame.
        UiStage::Update(1.0f / 60.0f);
        Input::EndFrame();
    }
    // Press and release need a frame each, or the stage would never see the pointer down.
    static void Tap(Vec2 reference) {
        Input::SetPointer(Px(reference), true);
        Frame();
        Input::SetPointer(Px(reference), false);
        Frame();
    }

    platform::ScopedRuntime runtime;
    RectTransform* scene = nullptr;
    RectTransform* target = nullptr;
    CutoutMask* mask = nullptr;
    int targetClicks = 0;
    int otherClicks = 0;
};

TEST_F(CutoutMaskTest, StartsOffAndPassesEveryTap) {
    EXPECT_FALSE(mask->isOn());
    // There is no hole at all while the overlay is off, rather than an empty rectangle.
    EXPECT_FALSE(mask->hole().has_value());
    Tap({200, 500});
    Tap({-200, -500});
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(targetClicks, 1);
}

TEST_F(CutoutMaskTest, TheHoleFitsTheTargetWithItsPaddingAndFollowsIt) {
    mask->FitTo(target);
    ASSERT_TRUE(mask->isOn());
    const float pad = CutoutMask::kHolePadding;
    const Rect expected = target->worldRect();
    ASSERT_TRUE(mask->hole().has_value());
    EXPECT_FLOAT_EQ(mask->hole()->x, expected.x - pad);
    EXPECT_FLOAT_EQ(mask->hole()->y, expected.y - pad);
    // The padding is added on both sides, hence twice in the size and once in the position.
    EXPECT_FLOAT_EQ(mask->hole()->width, expected.width + 2 * pad);
    EXPECT_FLOAT_EQ(mask->hole()->height, expected.height + 2 * pad);

    target->SetAnchoredPosition({100, 0});
    // No frame runs between the move and this reading, so the hole is right at once and not just
    // after the next update.
    EXPECT_FLOAT_EQ(mask->hole()->x, target->worldRect().x - pad);
    EXPECT_FLOAT_EQ(mask->hole()->y, target->worldRect().y - pad);
}

TEST_F(CutoutMaskTest, OnATallScreenTheHoleStillLiesOverTheTarget) {
    // 1080 x 2340: the canvases grow taller and the target's screen rectangle moves with them.
    platform::Screen::SetSize(1080, 2340);
    // 2340 / 3 = 780 keeps the three-to-one ratio of the fixture.
    UiScreen::SetFramebufferSize({360, 780});
    mask->FitTo(target);
    const Rect hole = *mask->hole();
    const Rect r = target->worldRect();
    EXPECT_LT(hole.x, r.x);
    EXPECT_LT(hole.y, r.y);
    EXPECT_GT(hole.x + hole.width, r.x + r.width);
    EXPECT_GT(hole.y + hole.height, r.y + r.height);
    // A tolerance of one unit, since the hole and the target lie on different canvases.
    EXPECT_NEAR(hole.width - r.width, 2 * CutoutMask::kHolePadding, 1.0f);
}

TEST_F(CutoutMaskTest, TapsReachTheControlOnlyThroughTheHoleDrawnOrNot) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        targetClicks = 0;
        otherClicks = 0;
        // Hiding the picture must not open the screen: the taps below give the same counts in both
        // passes.
        mask->SetImageDrawn(drawn);
        mask->FitTo(target);
        Tap({-200, -500});
        Tap({-60, -440});  // inside, near the target's corner
        Tap({200, 500});
        Tap({-200, -620});  // below the target and its padding
        EXPECT_EQ(targetClicks, 2);
        EXPECT_EQ(otherClicks, 0);
        // The last tap landed on the shade, which still counts as UI although it passes nothing
        // on.
        EXPECT_TRUE(platform::EventSystem::IsPointerOverUI());
    }
}

TEST_F(CutoutMaskTest, SwitchedOffOrFittedToNothingItBlocksNothing) {
    mask->FitTo(target);
    mask->SwitchOff();
    EXPECT_FALSE(mask->isOn());
    Tap({200, 500});
    EXPECT_EQ(otherClicks, 1);

    mask->FitTo(target);
    // Fitting to null works as switching off, also when a hole was open just before.
    mask->FitTo(nullptr);
    EXPECT_FALSE(mask->isOn());
    Tap({200, 500});
    EXPECT_EQ(otherClicks, 2);
}

TEST_F(CutoutMaskTest, DrawsTheShadeAroundTheHoleAndNothingWhenNotDrawn) {
    Framebuffer fb;
    const platform::Color32 clear{250, 250, 250, 255};
    auto draw = [&] {
        // Cleared before each drawing, so a pixel with the clear colour proves that nothing was
        // drawn there this time.
        fb.Clear(clear);
        UiStage::Draw(fb);
    };
    mask->FitTo(target);
    draw();
    const Vec2 inside = Px({-200, -500});
    // The screen's centre lies between the two buttons, so the shade alone can change its colour.
    const Vec2 outside = Px({0, 0});
    const platform::Color32 hole = fb.At(static_cast<int>(inside.x), static_cast<int>(inside.y));
    const platform::Color32 shade = fb.At(static_cast<int>(outside.x), static_cast<int>(outside.y));
    EXPECT_LT(shade.r, 100) << "darkened outside the hole";
    EXPECT_GT(hole.r, shade.r) << "the target shows through";

    mask->SetImageDrawn(false);
    draw();
    EXPECT_EQ(fb.At(static_cast<int>(outside.x), static_cast<int>(outside.y)).r, clear.r);
    // Turned back on first, so that the bare pixel below is due to SwitchOff and not to the hidden
    // picture.
    mask->SetImageDrawn(true);
    mask->SwitchOff();
    draw();
    EXPECT_EQ(fb.At(static_cast<int>(outside.x), static_cast<int>(outside.y)).r, clear.r);
}

TEST_F(CutoutMaskTest, ATargetDestroyedWhileShownSwitchesTheOverlayOff) {
    mask->FitTo(target);
    platform::Destroy(target->gameObject());
    // Two frames let the destruction take effect and the overlay notice it. The fixture's target
    // pointer must not be used from here on.
    platform::FrameLoop::Frame(1.0f / 60.0f);
    platform::FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_FALSE(mask->isOn());
    Tap({200, 500});
    EXPECT_EQ(otherClicks, 1);
}

}  // namespace
}  // namespace ui
