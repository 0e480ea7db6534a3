/*
 * Checks the screen measurements before a main camera exists, with one in place, and after it is
 * destroyed.
 */
#include "core/screen_helper.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/cameras.h"
#include "runtime_test_env.h"

namespace core {
namespace {

TEST(ScreenHelper, MeasuresTheScreenThroughTheMainCamera) {
    testing::RuntimeEnv env;
    platform::Screen::SetSize(1440, 2560);
    // No camera has been created yet, so this height does not depend on one.
    EXPECT_FLOAT_EQ(ScreenHelper::ScreenHeightInUnit(), 10.0f);

    auto& object = platform::GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(5.0f);
    ScreenHelper::Initialize();
    EXPECT_EQ(ScreenHelper::mainCamera(), &camera);
    // The orthographic size is half the visible height, so 5 gives 10 units.
    EXPECT_FLOAT_EQ(ScreenHelper::ScreenHeight(), 10.0f);
    EXPECT_FLOAT_EQ(ScreenHelper::ScreenWidth(), 10.0f * camera.aspect());
    EXPECT_EQ(ScreenHelper::WorldToViewportPoint({0.0f, 0.0f}), (platform::Vec2{0.5f, 0.5f}));

    platform::Destroy(object);
    // Destruction takes effect as the frame runs; afterwards the helper must answer null, not a
    // stale pointer.
    env.Frames(1);
    EXPECT_EQ(ScreenHelper::mainCamera(), nullptr);
    platform::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace core
