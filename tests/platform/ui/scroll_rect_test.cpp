/*
 * Drives a vertical scroll view through simulated pointer input and checks dragging, gliding,
 * springy edges, clipping and disabling. The fixture builds one viewport and column per test, and
 * the helpers advance one UI frame for each pointer change, so velocity and springs develop over
 * simulated time. The content's anchored y is the distance scrolled: 0 shows the top, and 1800 -
 * 600 = 1200 shows the bottom. Calling Frame without moving the pointer lets a released view carry
 * on by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

// A 600x600 viewport showing the top of a 600x1800 column.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        RectTransform& view = Element(canvas.rectTransform(), "scroll", {0, 0}, {600, 600});
        // In the tests that drag over bare content, this Image is the only graphic under the
        // pointer.
        view.gameObject().AddComponent<Image>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &CreateUiObject("content", &view);
        // Anchoring and pivoting on the top edge makes an anchored y of 0 mean the top is shown,
        // with larger values scrolling further down.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1800});
        scroll->SetContent(content);
    }

    /// Drags from `from` to `to` in `steps` frames, then releases.
    void Fling(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        }
        // Releases at the point the last step reached, so letting go adds no movement.
        Up(to);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, InertiaGlidesAfterReleaseAndComesToRest) {
    // Moves 30 units a frame, about 1800 units a second at 60 frames a second.
    Fling({0, -200}, {0, 100}, 10);
    // The content followed the finger (300 units), and the glide began on the release frame.
    const float atRelease = content->anchoredPosition().y;
    EXPECT_GE(atRelease, 300.0f);
    EXPECT_GT(scroll->velocity().y, 100.0f);

    float previous = atRelease;
    bool stillMoving = true;
    for (int frame = 0; frame < 600 && stillMoving; ++frame) {
        Frame();
        const float y = content->anchoredPosition().y;
        EXPECT_GE(y, previous - 1e-3f) << "a glide never turns back inside the edges";
        // Compares with exactly zero, so the glide has to stop outright and not just become very
        // slow. The cap of 600 frames, ten simulated seconds, keeps an endless glide from hanging
        // the test.
        stillMoving = scroll->velocity() != Vec2{};
        previous = y;
    }
    EXPECT_FALSE(stillMoving) << "the glide ends";
    EXPECT_GT(previous, atRelease + 50);
    EXPECT_LE(previous, 1200.0f + 1e-3f);
    const float rest = content->anchoredPosition().y;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    // Exact equality: once at rest, further frames must not creep by even a fraction of a unit.
    EXPECT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollRectTest, ElasticEdgesGiveWayThenReturn) {
    // Pull the top of the content down by 300: the spring lets it move less than that.
    Down({0, 0});
    MoveTo({0, -150});
    MoveTo({0, -300});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);
    // The pull is 300 units over a 600-unit viewport; the sign is negative because the content
    // moves below its top position.
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(300, 600), 0.5f);
    Up({0, -300});
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
    }
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vec2{});

    // Same at the far edge.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 1200, 0.01f);
    // Pushes past the end of the content, so the spring has to bring it back to 1200 within four
    // simulated seconds.
    scroll->SetVelocity({0, 3000});
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
    }
    EXPECT_NEAR(content->anchoredPosition().y, 1200, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrip) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 1 is the top and 0 the bottom, so 0.25 means three quarters of the 1200-unit range, or 900.
    EXPECT_NEAR(content->anchoredPosition().y, 900, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentIsClippedToTheViewport) {
    // A row from framebuffer y 370 to 570, across the viewport's bottom edge at 420.
    Image& row = ElementWith<Image>(*content, "row", {0, 150}, {600, 600});
    row.SetColor({1, 0, 0, 1});
    // Black like the cleared framebuffer, so red can only come from the row.
    scroll->gameObject().GetComponent<Image>()->SetColor({0, 0, 0, 1});
    Framebuffer fb;
    fb.Clear({0, 0, 0, 255});
    UiStage::Draw(fb);
    EXPECT_EQ(fb.At(180, 400), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(fb.At(180, 419), (Color32{255, 0, 0, 255}));
    // The viewport ends 300 units below the centre, at 320 + 100 = 420. Row 419 is therefore the
    // last one drawn and 420 the first one clipped.
    EXPECT_EQ(fb.At(180, 420), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(fb.At(180, 500), (Color32{0, 0, 0, 255}));
    // Hits are clipped too: the row's part outside the viewport does not take the pointer.
    EXPECT_EQ(UiStage::Raycast(UiScreen::FramebufferToScreen({180, 500})), nullptr);
    EXPECT_EQ(UiStage::Raycast(UiScreen::FramebufferToScreen({180, 400})), &row.gameObject());
}

TEST_F(ScrollRectTest, DraggingAButtonInsideScrollsInsteadOfClicking) {
    int clicks = 0;
    // The content's centre starts 600 units below the canvas centre, so the item is centred at 150
    // and spans 0 to 300.
    MakeButton(*content, "item", {0, 750}, {600, 300}, &clicks);
    Tap({0, 150});
    EXPECT_EQ(clicks, 1);
    // Both ends of the drag lie within the item's original span, so the missing click comes from
    // the drag and not from leaving the button.
    Fling({0, 150}, {0, 250}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition().y, 50);
}

TEST_F(ScrollRectTest, DisabledScrollViewDoesNotMove) {
    scroll->SetEnabled(false);
    Fling({0, -200}, {0, 100}, 6);
    // Extra frames after the release would reveal a glide that started despite the view being
    // disabled.
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
    }
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace platform
