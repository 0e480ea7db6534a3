#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/frame.h"
#include "platform/scenes.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "samples/widget_gallery/widget_gallery.h"
#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

class WidgetGalleryTest : public UiTest {};

// Runs the sample like the app does. Set TILERUN_GALLERY_PNG to a path to keep a picture.
TEST_F(WidgetGalleryTest, RunsDrawsAndAnswersTheButtons) {
    Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    Framebuffer fb;
    TweenStage tweens;
    UiFrameStages ui(fb);
    samples::RegisterWidgetGallerySample();
    ASSERT_TRUE(SceneManager::LoadScene("WidgetGallery"));
    const int frames = std::getenv("TILERUN_GALLERY_FRAMES")
                           ? std::atoi(std::getenv("TILERUN_GALLERY_FRAMES"))
                           : 240;
    for (int frame = 0; frame < frames; ++frame) {
        fb.Clear({0, 0, 0, 255});
        FrameLoop::Frame(1.0f / 60.0f);
        Input::EndFrame();
    }
    if (const char* path = std::getenv("TILERUN_GALLERY_PNG")) {
        EXPECT_TRUE(WritePng(fb, path));
    }
    // At 4 s the guide is up: the overlay darkens the background but not the Play button.
    GameObject* play = GameObject::Find("Play");
    ASSERT_NE(play, nullptr);
    const RectInt playPixels = play->GetComponent<RectTransform>()->framebufferRect();
    const Color32 inside = fb.At(playPixels.x + 4, playPixels.y + 4);
    EXPECT_GT(inside.b, 150) << "the button shows through the hole";

    // A tap on Play reaches it through the hole and counts.
    const Vec2 centre{playPixels.x + playPixels.width / 2.0f,
                      playPixels.y + playPixels.height / 2.0f};
    Input::SetPointer(centre, true);
    FrameLoop::Frame(1.0f / 60.0f);
    Input::EndFrame();
    Input::SetPointer(centre, false);
    FrameLoop::Frame(1.0f / 60.0f);
    Input::EndFrame();
    GameObject* clicks = GameObject::Find("Clicks");
    ASSERT_NE(clicks, nullptr);
    EXPECT_EQ(clicks->GetComponentInChildren<Text>()->text(), "Clicks: 1");
}

}  // namespace
}  // namespace platform
