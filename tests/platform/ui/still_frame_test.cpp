// A frame whose world and interface both come out as last time leaves the framebuffer as it is.
// The picture left there must be the one a full drawing gives, and any change must draw again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/sprites.h"
#include "platform/still_frame.h"
#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

Sprite Art() {
    std::vector<Color32> pixels;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            const auto a = static_cast<std::uint8_t>((x + y) % 4 == 0 ? 0 : 255);
            pixels.push_back(
                {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 90, a});
        }
    }
    return Sprite("art", 7, 6, std::move(pixels), {3.5f, 3.0f});
}

bool Same(std::span<const Color32> a, std::span<const Color32> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// A paused run: a sprite in the world under a translucent shade, a label and a faded image.
class StillFrameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        StillFrame::Forget();
        GameObject& object = GameObject::Create("hero");
        object.transform().SetPosition({0.5f, 1.0f});
        hero_ = &object.AddComponent<SpriteRenderer>(&art_);
        RectTransform& root = MakeCanvas().rectTransform();
        ElementWith<Image>(root, "shade", {0, 0}, {1080, 1920}).SetColor({0, 0, 0, 0.5f});
        label_ = &ElementWith<Text>(root, "label", {0, 300}, {900, 200});
        label_->SetText("PAUSED");
        label_->fontSize = 60;
        badge_ = &ElementWith<Image>(root, "badge", {0, -300}, {300, 300});
        badge_->SetColor({0.2f, 0.6f, 0.9f, 0.75f});
    }
    void TearDown() override {
        StillFrame::Forget();
        UiTest::TearDown();
    }

    void Frame(Framebuffer& fb) {
        Renderer::Render(fb, view_, {0.3f, 0.4f, 0.5f, 1}, 0.0f);
        UiStage::Draw(fb);
    }
    // The scene as it stands, drawn whole into a framebuffer that never held it.
    Framebuffer FullDraw() {
        StillFrame::Forget();
        Framebuffer fb(360, 640);
        Frame(fb);
        return fb;
    }
    // Draws until the frames repeat; true when the last one was left as it was.
    bool Settle(Framebuffer& fb) {
        for (int frame = 0; frame < 3; ++frame) {
            Frame(fb);
        }
        return StillFrame::Unchanged();
    }

    const Sprite art_ = Art();
    const CameraView view_{.position = {0, 0}, .orthographicSize = 5.0f};
    SpriteRenderer* hero_ = nullptr;
    Text* label_ = nullptr;
    Image* badge_ = nullptr;
};

TEST_F(StillFrameTest, AStillSceneLeavesTheFramebufferWithTheFullDrawingsPixels) {
    Framebuffer fb(360, 640);
    Frame(fb);
    EXPECT_FALSE(StillFrame::Unchanged()) << "a first frame draws";
    EXPECT_TRUE(Settle(fb));
    Frame(fb);
    EXPECT_TRUE(StillFrame::Unchanged());
    EXPECT_TRUE(Same(fb.Pixels(), FullDraw().Pixels()));
}

TEST_F(StillFrameTest, AnyChangeDrawsAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a moved sprite",
         [this] {
             hero_->transform().SetPosition({1.5f, 1.0f});
         }},
        {"a changed text", [this] { label_->SetText("PAUSES"); }},
        {"a changed alpha", [this] { badge_->SetAlpha(0.5f); }},
        {"an element switched off", [this] { badge_->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Framebuffer fb(360, 640);
        ASSERT_TRUE(Settle(fb));
        c.change();
        Frame(fb);
        EXPECT_FALSE(StillFrame::Unchanged());
        const Framebuffer changed = fb;
        EXPECT_TRUE(Same(changed.Pixels(), FullDraw().Pixels()));
        // Still again from there: left as it is, and still right.
        ASSERT_TRUE(Settle(fb));
        EXPECT_TRUE(Same(fb.Pixels(), changed.Pixels()));
    }
}

TEST_F(StillFrameTest, AnotherFramebufferOrSizeDraws) {
    Framebuffer fb(360, 640);
    ASSERT_TRUE(Settle(fb));
    Framebuffer other(360, 640);
    Frame(other);
    EXPECT_FALSE(StillFrame::Unchanged());
    EXPECT_TRUE(Same(other.Pixels(), fb.Pixels()));
    Framebuffer smaller(180, 320);
    Frame(smaller);
    EXPECT_FALSE(StillFrame::Unchanged());
}

}  // namespace
}  // namespace platform
