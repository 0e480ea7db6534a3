/*
 * Checks the conversions between world, viewport, screen and framebuffer space, and how a camera
 * is chosen and sized. Some tests build plain CameraView values with no runtime; the others create
 * Camera components inside a ScopedRuntime and read a CameraView back from them. World, viewport
 * and screen y grow upwards, while framebuffer y grows downwards. The target size is static state
 * on Camera, so the test that changes it puts 360x640 back at its end.
 */
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/objects.h"

using namespace platform;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CameraView, DefaultsMatchThePortraitPhone) {
    const CameraView view;
    EXPECT_FLOAT_EQ(view.aspect(), 0.5625f);
    EXPECT_FLOAT_EQ(view.worldHeight(), 20.0f);
    EXPECT_FLOAT_EQ(view.worldWidth(), 11.25f);
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 32.0f);
}

// A taller framebuffer keeps the width in view and the pixels per unit: more sky and ground,
// never a zoom.
TEST(Camera, TallTargetShowsMoreHeightAtTheSameWidth) {
    struct Case {
        int width;
        int height;
        float size;
    };
    // At 360x780 a width of 11.25 needs a height of 11.25 * 780 / 360 = 24.375, half of which is
    // 12.1875. The squatter 360x500 keeps 10 rather than shrinking, and 720x1280 keeps it because
    // only the ratio counts.
    const Case cases[] = {{360, 640, 10.0f},
                          {360, 780, 12.1875f},
                          {360, 800, 12.5f},
                          {360, 500, 10.0f},
                          {720, 1280, 10.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Camera::FitOrthographicSize(10.0f, c.width, c.height), c.size)
            << c.width << "x" << c.height;
    }
    ScopedRuntime runtime;
    Camera& camera = GameObject::Create("cam").AddComponent<Camera>();
    Camera::SetTargetSize(360, 780);
    const CameraView view = camera.view();
    // The fitted size appears in the view alone; the camera's own setting stays at 10. 780 /
    // 24.375 is again 32 pixels per unit.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 10.0f);
    EXPECT_FLOAT_EQ(view.worldWidth(), 11.25f);
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 32.0f);
    Camera::SetTargetSize(360, 640);
}

TEST(CameraView, KnownPointsInEverySpace) {
    const CameraView view{.position = {5, 2}};
    struct Case {
        const char* what;
        Vec2 world, viewport, screen, framebuffer;
    };
    // Points off screen are not clamped. In the last row viewport y = -0.5 becomes -0.5 * 1920 =
    // -960 on screen but (1 + 0.5) * 640 = 960 in the framebuffer, whose y is flipped.
    const Case cases[] = {
        {"centre", {5, 2}, {0.5f, 0.5f}, {540, 960}, {180, 320}},
        {"lower-left", {5 - 5.625f, -8}, {0, 0}, {0, 0}, {0, 640}},
        {"upper-right", {5 + 5.625f, 12}, {1, 1}, {1080, 1920}, {360, 0}},
        {"outside", {5 + 11.25f, 2 - 20}, {1.5f, -0.5f}, {1620, -960}, {540, 960}},
    };
    for (const auto& c : cases) {
        ExpectNear(view.WorldToViewportPoint(c.world), c.viewport, c.what);
        ExpectNear(view.WorldToScreenPoint(c.world), c.screen, c.what);
        ExpectNear(view.WorldToFramebufferPoint(c.world), c.framebuffer, c.what);
        ExpectNear(view.ViewportToWorldPoint(c.viewport), c.world, c.what);
        ExpectNear(view.ScreenToWorldPoint(c.screen), c.world, c.what);
        ExpectNear(view.FramebufferToWorldPoint(c.framebuffer), c.world, c.what);
    }
}

TEST(CameraView, ConversionsRoundTripForOddSizes) {
    // The second view pairs a square target with a 4:3 screen, so a conversion that mixed up the
    // two sizes would not come back to its start.
    const CameraView views[] = {
        {.position = {-3.5f, 100}, .orthographicSize = 4},
        {.position = {0, 0},
         .orthographicSize = 0.25f,
         .targetWidth = 8,
         .targetHeight = 8,
         .screenWidth = 800,
         .screenHeight = 600},
    };
    for (const auto& view : views) {
        for (const Vec2 world : {Vec2{0, 0}, Vec2{1.25f, -7}, Vec2{-40, 3}}) {
            ExpectNear(view.ScreenToWorldPoint(view.WorldToScreenPoint(world)), world, "screen");
            ExpectNear(view.ViewportToWorldPoint(view.WorldToViewportPoint(world)), world,
                       "viewport");
            ExpectNear(view.FramebufferToWorldPoint(view.WorldToFramebufferPoint(world)), world,
                       "framebuffer");
        }
    }
}

TEST(Camera, MainPrefersTheTaggedCameraAndFollowsEnabling) {
    ScopedRuntime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = GameObject::Create("first").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    GameObject& taggedObject = GameObject::Create("tagged");
    taggedObject.SetTag("MainCamera");
    auto& tagged = taggedObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    // Deactivating the object takes its camera out of the running just as disabling the component
    // does below, and reactivating it restores the tag's priority.
    taggedObject.SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    taggedObject.SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST(Camera, ViewUsesItsTransformSizeAndTheScreen) {
    ScopedRuntime runtime;
    GameObject& object = GameObject::Create("cam");
    object.transform().SetPosition({3, 4});
    auto& camera = object.AddComponent<Camera>();
    {
        LogCapture capture;
        camera.SetOrthographicSize(0.0f);
        camera.SetOrthographicSize(-2.0f);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Orthographic size"));
    }
    // Both rejected sizes left the default in place.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 10.0f);
    camera.SetOrthographicSize(5.0f);
    const CameraView view = camera.view();
    EXPECT_EQ(view.position, (Vec2{3, 4}));
    EXPECT_EQ(view.screenWidth, Screen::width());
    EXPECT_EQ(view.screenHeight, Screen::height());
    ExpectNear(camera.WorldToScreenPoint({3, 4}), {Screen::width() * 0.5f, Screen::height() * 0.5f},
               "centre");
    // Screen (0, 0) is the lower-left corner: half a width left of x = 3, and 4 - 5 = -1 in y.
    ExpectNear(camera.ScreenToWorldPoint({0, 0}), {3 - 5 * camera.aspect(), -1}, "corner");
}

}  // namespace
