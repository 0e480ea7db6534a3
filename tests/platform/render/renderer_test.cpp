#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/sprites.h"
#include "render_test_util.h"

using namespace platform;
using namespace render_test::colours;
using render_test::MakeSprite;
using render_test::Picture;

namespace {

// An 8x8 view where one art pixel is one framebuffer pixel and world (0, 0) is pixel (4, 4).
CameraView PixelView() {
    // Twice 0.25 is 0.5 world units over 8 pixels, or 16 pixels per unit, which equals
    // MakeSprite's default. Changing either one alone would scale every expected picture.
    return {.position = {0, 0}, .orthographicSize = 0.25f};
}

// The world point whose pixel corner is (x, y) in the 8x8 view.
Vec2 Pixel(float x, float y) {
    // The y axis is flipped because rows count downwards: Pixel(1, 3) is (-3/16, 1/16), left of
    // the centre and above it.
    return {(x - 4.0f) / 16.0f, (4.0f - y) / 16.0f};
}

// Both sprites are lopsided on purpose, so that a flip in either direction changes the picture.
// Their pivot is the lower-left corner, so a two-row sprite placed at Pixel(1, 3) fills rows 1 and
// 2.
class RendererTest : public testing::Test {
protected:
    // The layer list outlives a test, and one test replaces it, so it is reset on both sides.
    void SetUp() override { SortingLayers::Reset(); }
    void TearDown() override { SortingLayers::Reset(); }

    // The renderer keeps the sprite's address, so pass a sprite that lives until the last render,
    // not a temporary.
    SpriteRenderer& Add(const Sprite& sprite, Vec2 where, int order = 0) {
        GameObject& object = GameObject::Create("sprite");
        object.transform().SetPosition(where);
        auto& renderer = object.AddComponent<SpriteRenderer>(&sprite);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    ScopedRuntime runtime_;
    Framebuffer fb_{8, 8};
    const Sprite a_ = MakeSprite({"RRR.", "RRGG"}, {{'R', kRed}, {'G', kGreen}}, {0, 0});
    const Sprite b_ = MakeSprite({"BW", "BB"}, {{'B', kBlue}, {'W', kWhite}}, {0, 0});
};

// The same picture as the blitter's fixture, reached through components: the mirrored blue
// sprite is created first but sorts above the red one by its order in layer.
TEST_F(RendererTest, SortsByOrderAndDrawsTintAlphaAndFlipExactly) {
    SpriteRenderer& b = Add(b_, Pixel(5, 3), 2);
    b.SetFlipX(true);
    b.SetAlpha(0.5f);
    SpriteRenderer& a = Add(a_, Pixel(1, 3), 1);
    a.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    // A background sprite with a huge order still draws under both.
    SpriteRenderer& back = Add(a_, Pixel(3, 3), 30000);
    back.SetSortingLayerName("Background");
    // Tinted black, it cannot be seen against the background, but it would blot out columns 3 and
    // 4 if its order of 30000 counted for more than its layer.
    back.SetColor({0, 0, 0, 1});

    const RenderStats stats = Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    EXPECT_EQ(stats.sprites, 3);
    // Alpha 0.5 becomes 128. White over red is (255 * 128 + 200 * 127) / 255 = 227.6, hence 228.
    // The tint turns green 200 into 100, and blue over that leaves 100 * 127 / 255 = 49.8, hence
    // 50.
    const std::map<char, Color32> legend = {
        {'.', kBlack},           {'R', kRed},
        {'g', {0, 100, 0, 255}}, {'w', {228, 128, 128, 255}},
        {'b', {0, 0, 128, 255}}, {'c', {0, 50, 128, 255}},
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
    EXPECT_EQ(Picture(fb_, legend), expected);
}

TEST_F(RendererTest, TiesBreakByCreationAndHiddenRenderersDoNotDraw) {
    const Sprite red = MakeSprite({"RR"}, {{'R', kRed}}, {0, 0});
    const Sprite blue = MakeSprite({"BB"}, {{'B', kBlue}}, {0, 0});
    Add(red, Pixel(0, 1));
    Add(blue, Pixel(1, 1));  // same layer and order, created later: on top
    // Four ways of not drawing follow: disabled component, inactive object, zero alpha and no
    // sprite. Each has its own pair of columns in row 4, so the x printed on a failure tells which
    // one was drawn.
    SpriteRenderer& disabled = Add(blue, Pixel(0, 5));
    disabled.SetEnabled(false);
    SpriteRenderer& inactive = Add(blue, Pixel(2, 5));
    inactive.gameObject().SetActive(false);
    SpriteRenderer& clear = Add(blue, Pixel(4, 5));
    clear.SetAlpha(0.0f);
    SpriteRenderer& empty = Add(blue, Pixel(6, 5));
    empty.SetSprite(nullptr);

    const RenderStats stats = Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    // The count covers sprites that were drawn, not those that exist.
    EXPECT_EQ(stats.sprites, 2);
    EXPECT_EQ(fb_.At(0, 0), kRed);
    EXPECT_EQ(fb_.At(1, 0), kBlue);
    EXPECT_EQ(fb_.At(2, 0), kBlue);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(fb_.At(x, 4), kBlack) << x;
    }
    // Re-enabled, it draws again.
    disabled.SetEnabled(true);
    EXPECT_EQ(Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f).sprites, 3);
}

TEST_F(RendererTest, ClearsToTheBackgroundAndFollowsTheCamera) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(0.25f);
    camera.SetBackgroundColor({0, 0, 1, 1});
    const Sprite dot = MakeSprite({"R"}, {{'R', kRed}}, {0, 0});
    Add(dot, {0, 0});
    // The camera moved one art pixel right: the sprite appears one pixel further left.
    cameraObject.transform().SetPosition({1.0f / 16.0f, 0.0f});
    // With no view given, the main camera is used, and its target size becomes that of this
    // framebuffer.
    Renderer::Render(fb_);
    // Without the camera's move, the dot at world (0, 0) would fill the pixel at column 4, row 3.
    EXPECT_EQ(fb_.At(3, 3), kRed);
    EXPECT_EQ(fb_.At(0, 0), kBlue);
    EXPECT_EQ(Camera::targetWidth(), 8);
    Camera::SetTargetSize(360, 640);
}

TEST_F(RendererTest, ScaleAndFlashComeFromTransformAndMaterial) {
    const Sprite dot = MakeSprite({"R"}, {{'R', kRed}}, {0, 0});
    // The pivot is the lower-left corner, so scaling by 2 grows the dot up and to the right, over
    // columns and rows 2 to 3.
    SpriteRenderer& r = Add(dot, Pixel(2, 4));
    r.transform().SetLocalScale({2, 2});
    r.SetMaterial(Material::Flashing());
    EXPECT_TRUE(r.HasFloat("_FlashAmount"));
    r.SetFloat("_FlashAmount", 1.0f);
    r.SetFloat("_SomethingElse", 3.0f);
    // A name the test never sees drawn is still stored and can be read back.
    EXPECT_EQ(r.GetFloat("_SomethingElse"), 3.0f);
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    // Red is left out of the legend, so a dot that did not flash would show as '?'.
    const std::map<char, Color32> legend = {{'.', kBlack}, {'W', kWhite}};
    EXPECT_EQ(Picture(fb_, legend)[2], "..WW....");
    EXPECT_EQ(Picture(fb_, legend)[3], "..WW....");
    EXPECT_EQ(Picture(fb_, legend)[4], "........");
}

TEST_F(RendererTest, WaveSwaysUpperRowsScaledByTheOverallIntensity) {
    const Sprite column = MakeSprite({"R", "R", "R"}, {{'R', kRed}}, {0, 0});
    SpriteRenderer& r = Add(column, Pixel(3, 8));
    r.SetMaterial(Material::Waving());
    r.SetFloat("_WaveIntensity", 2.0f);
    // The two intensities are multiplied, so an overall value of 0 stills the wave whatever the
    // other one says.
    r.SetFloat("_OverallWaveIntensity", 0.0f);
    const std::map<char, Color32> legend = {{'.', kBlack}, {'R', kRed}};
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    EXPECT_EQ(Picture(fb_, legend)[5], "...R....");
    // Top row: full height, phase 2*pi*t + 2*pi/4 = pi/2 at t = 0: sin = 1, 2 pixels right.
    r.SetFloat("_OverallWaveIntensity", 1.0f);
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    EXPECT_EQ(Picture(fb_, legend)[5], ".....R..");
    // The sway grows with height and is 0 at the bottom row, which keeps the sprite rooted.
    EXPECT_EQ(Picture(fb_, legend)[7], "...R....");
    // Half a cycle later (at 1 cycle a second) it leans the other way.
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.5f);
    EXPECT_EQ(Picture(fb_, legend)[5], ".R......");
}

TEST_F(RendererTest, TheRenderStageDrawsEachFrameThroughTheMainCamera) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(0.25f);
    const Sprite dot = MakeSprite({"R"}, {{'R', kRed}}, {0, 0});
    Add(dot, Pixel(1, 2));
    // The stage has to exist before the frame runs, since no test code calls Render here; the
    // frame loop does the drawing through it.
    RenderStage stage(fb_);
    FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_EQ(stage.lastStats().sprites, 1);
    EXPECT_EQ(fb_.At(1, 1), kRed);
    Camera::SetTargetSize(360, 640);
}

TEST_F(RendererTest, UnknownSortingLayerDrawsInDefaultAndWarnsOnce) {
    LogCapture capture;
    const Sprite red = MakeSprite({"R"}, {{'R', kRed}}, {0, 0});
    const Sprite blue = MakeSprite({"B"}, {{'B', kBlue}}, {0, 0});
    // Red is created first, so it wins only if the unknown layer falls back to Default and its
    // order 5 is then compared with blue's 4.
    Add(red, Pixel(0, 1), 5).SetSortingLayerName("Nowhere");
    Add(blue, Pixel(0, 1), 4);
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    // The second render is there to show that the warning is not repeated.
    Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
    EXPECT_EQ(fb_.At(0, 0), kRed);
    int warnings = 0;
    for (const auto& entry : capture.Entries()) {
        warnings += entry.message.find("Nowhere") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);

    SortingLayers::Set({"Front", "Back"});
    // Default was not in the new list but is still known, placed after the two given layers.
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 2);
    EXPECT_EQ(SortingLayers::IndexOf("Front"), 0);
}

TEST_F(RendererTest, DestroyedRenderersLeaveTheDrawList) {
    const Sprite red = MakeSprite({"R"}, {{'R', kRed}}, {0, 0});
    SpriteRenderer& r = Add(red, Pixel(0, 1));
    Add(red, Pixel(1, 1));
    EXPECT_EQ(detail::ActiveSpriteRenderers().size(), 2u);
    Destroy(r.gameObject());
    // A frame runs between Destroy and the count, so the test asks only that the renderer is gone
    // once that frame has ended.
    FrameLoop::Frame(1.0f / 60.0f);
    EXPECT_EQ(detail::ActiveSpriteRenderers().size(), 1u);
    EXPECT_EQ(Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f).sprites, 1);
}

}  // namespace

namespace {

// A still scene is copied back from the frame it repeats; anything that changes what is drawn
// draws afresh, and whatever else was drawn over the framebuffer in between is covered.
TEST_F(RendererTest, AStillSceneIsCopiedBackAndAnyChangeDrawsAfresh) {
    SpriteRenderer& a = Add(a_, Pixel(1, 3));
    Add(b_, Pixel(5, 5), 1);
    // Returns a copy of the pixels, because the next call overwrites the framebuffer. The grey
    // clear makes a skipped draw visible: any pixel not covered again would differ from the first
    // picture.
    const auto render = [&] {
        // The interface draws over the world between frames.
        fb_.Clear({9, 9, 9, 255});
        Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
        return std::vector<Color32>(fb_.Pixels().begin(), fb_.Pixels().end());
    };
    const std::vector<Color32> first = render();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(render(), first) << "frame " << frame;
    }
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on the same sprite in this order. Hiding comes last, because nothing
    // done to a hidden sprite would alter the picture.
    const Change changes[] = {
        {"moved", [&] { a.transform().SetPosition(Pixel(2, 3)); }},
        {"tinted",
         [&] {
             a.SetColor({1, 0, 0, 0.5f});
         }},
        {"flipped", [&] { a.SetFlipY(true); }},
        {"hidden", [&] { a.SetEnabled(false); }},
    };
    for (const Change& change : changes) {
        // This render settles the scene, so the one after the change would repeat it if the change
        // went unnoticed.
        const std::vector<Color32> before = render();
        change.apply();
        const std::vector<Color32> after = render();
        EXPECT_NE(after, before) << change.what;
        // The same picture drawn with nothing kept: another framebuffer size forgets it.
        Framebuffer other(9, 9);
        Renderer::Render(other, PixelView(), Color::Black(), 0.0f);
        Renderer::Render(other, PixelView(), Color::Black(), 0.0f);
        fb_.Clear({9, 9, 9, 255});
        Renderer::Render(fb_, PixelView(), Color::Black(), 0.0f);
        // The picture made right after the change has to equal one drawn from nothing, which rules
        // out stale parts of the earlier frame.
        EXPECT_TRUE(std::equal(after.begin(), after.end(), fb_.Pixels().begin())) << change.what;
        // The following render repeats an unchanged scene, so the copied picture is checked as
        // well.
        EXPECT_EQ(render(), after) << change.what << ", kept";
    }
}

}  // namespace

namespace {

// The clear leaves out what opaque art overwrites, so pixels left from an earlier frame sit
// under it until it is drawn. Whatever does not overwrite them whole (translucent art, a
// faded, flashed or waving tile, the part of a tile off screen) must still find the clear
// beneath: each picture is drawn over a clean framebuffer and over one full of stale pixels,
// and the two must match exactly, several frames running (the blitter gathers art on its
// third draw).
TEST_F(RendererTest, StalePixelsNeverShowThroughWhatTheClearLeavesOut) {
    const Color32 kSoft{90, 200, 40, 128};
    const Sprite tile =
        MakeSprite({"RRR", "RGR", "RRR", "GRG", "RRR"}, {{'R', kRed}, {'G', kGreen}}, {0, 0});
    const Sprite glass = MakeSprite({"SS.S", ".SSS"}, {{'S', kSoft}}, {0, 0});
    struct Scene {
        const char* what;
        std::function<void()> build;
    };
    const Scene scenes[] = {
        {"translucent art over an opaque tile over the clear",
         [&] {
             Add(tile, Pixel(2, 6));
             Add(glass, Pixel(1, 4), 1);
         }},
        {"a tile partly off the left, top and bottom edges",
         [&] {
             Add(tile, Pixel(-1, 10)).transform().SetLocalScale({1, 3});
         }},
        {"a faded tile", [&] { Add(tile, Pixel(3, 5)).SetAlpha(0.5f); }},
        {"a tile faded by its tint",
         [&] {
             Add(tile, Pixel(3, 5)).SetColor({1, 1, 1, 0.4f});
         }},
        {"a tinted tile",
         [&] {
             Add(tile, Pixel(3, 5)).SetColor({0.5f, 1, 0.2f, 1});
         }},
        {"a flashing tile",
         [&] {
             SpriteRenderer& r = Add(tile, Pixel(3, 5));
             r.SetMaterial(Material::Flashing());
             r.SetFloat("_FlashAmount", 0.5f);
         }},
        {"a waving tile",
         [&] {
             SpriteRenderer& r = Add(tile, Pixel(3, 7));
             r.SetMaterial(Material::Waving());
             r.SetFloat("_WaveIntensity", 1.0f);
         }},
        {"a tile under a faded tile under glass",
         [&] {
             Add(tile, Pixel(1, 6));
             Add(tile, Pixel(2, 7), 1).SetAlpha(0.6f);
             Add(glass, Pixel(0, 3), 2);
         }},
        {"a rotated tile", [&] { Add(tile, Pixel(4, 4)).transform().SetRotation(90.0f); }},
    };
    const Color background{0.1f, 0.2f, 0.6f, 1.0f};
    for (const Scene& scene : scenes) {
        scene.build();
        for (int frame = 0; frame < 4; ++frame) {
            Framebuffer clean(8, 8);
            clean.Clear(Color32::FromColor(background));
            Renderer::Render(clean, PixelView(), background, 0.0f);
            Framebuffer stale(8, 8);
            stale.Clear({255, 0, 255, 255});
            Renderer::Render(stale, PixelView(), background, 0.0f);
            int differing = 0;
            for (int i = 0; i < 64; ++i) {
                differing += clean.Pixels()[static_cast<std::size_t>(i)] ==
                                     stale.Pixels()[static_cast<std::size_t>(i)]
                                 ? 0
                                 : 1;
            }
            EXPECT_EQ(differing, 0) << scene.what << ", frame " << frame;
        }
        for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
            Destroy(r->gameObject());
        }
        FrameLoop::Frame(1.0f / 60.0f);
    }
}

}  // namespace
