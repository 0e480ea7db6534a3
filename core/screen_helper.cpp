/*
 * Answers world and screen measurements from one remembered camera handle. The camera-based
 * methods ask View() anew on each call, so they follow a camera that changes or disappears.
 * ScreenHeightInUnit needs no camera, only the pixel height.
 */
#include "core/screen_helper.h"

#include "platform/application.h"

#include "platform/cameras.h"

namespace core {

namespace {

platform::Handle<platform::Camera>& MainCameraSlot() {
    static platform::Handle<platform::Camera> camera;
    return camera;
}

// The remembered camera, or the current main one (the first scene may ask before a load).
platform::CameraView View() {
    platform::Camera* camera = MainCameraSlot().Get();
    if (camera == nullptr) {
        camera = platform::Camera::main();
    }
    if (camera != nullptr) {
        return camera->view();
    }
    // Without any camera the view carries just the target and screen sizes; its other fields keep
    // the defaults of CameraView.
    return platform::CameraView{.targetWidth = platform::Camera::targetWidth(),
                                .targetHeight = platform::Camera::targetHeight(),
                                .screenWidth = platform::Screen::width(),
                                .screenHeight = platform::Screen::height()};
}

}  // namespace

void ScreenHelper::Initialize() {
    MainCameraSlot() = platform::Handle<platform::Camera>(platform::Camera::main());
}
// Unlike View(), this does not fall back to the current main camera, so it can return nullptr
// while ScreenHeight still gives a value.
platform::Camera* ScreenHelper::mainCamera() {
    return MainCameraSlot().Get();
}
float ScreenHelper::ScreenHeight() {
    return View().worldHeight();
}
float ScreenHelper::ScreenWidth() {
    return View().worldWidth();
}
platform::Vec2 ScreenHelper::WorldToScreenPoint(platform::Vec2 position) {
    return View().WorldToScreenPoint(position);
}
platform::Vec2 ScreenHelper::WorldToViewportPoint(platform::Vec2 position) {
    return View().WorldToViewportPoint(position);
}

float ScreenHelper::ScreenHeightInUnit() {
    return static_cast<float>(platform::Screen::height()) / basePPU;
}

}  // namespace core
