/*
 * Keeps the list of enabled cameras and the render target's size in one shared record, and
 * converts points between world, viewport, screen and framebuffer space. Cameras join the list in
 * OnEnable() and leave it in OnDisable() or on destruction, and main() picks from it. view()
 * gathers position, fitted size and pixel sizes into a CameraView, whose point conversions all
 * pass through viewport coordinates, 0 to 1 across the visible area.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/cameras.h"
#include "platform/log.h"

namespace platform {

namespace {

struct Cameras {
    // Non-owning pointers in the order of enabling; a camera must leave before it dies.
    std::vector<Camera*> enabled;
    int targetWidth = 360;
    int targetHeight = 640;
};

Cameras& TheCameras() {
    static Cameras cameras;
    return cameras;
}

}  // namespace

Vec2 CameraView::WorldToViewportPoint(Vec2 world) const {
    return {(world.x - position.x) / worldWidth() + 0.5f,
            (world.y - position.y) / worldHeight() + 0.5f};
}

Vec2 CameraView::ViewportToWorldPoint(Vec2 viewport) const {
    return {position.x + (viewport.x - 0.5f) * worldWidth(),
            position.y + (viewport.y - 0.5f) * worldHeight()};
}

Vec2 CameraView::WorldToScreenPoint(Vec2 world) const {
    const Vec2 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(screenWidth), v.y * static_cast<float>(screenHeight)};
}

Vec2 CameraView::ScreenToWorldPoint(Vec2 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(screenWidth), screen.y / static_cast<float>(screenHeight)});
}

Vec2 CameraView::WorldToFramebufferPoint(Vec2 world) const {
    const Vec2 v = WorldToViewportPoint(world);
    // Framebuffer y runs down while viewport y runs up, hence the flip: viewport y 1, the top
    // edge, lands on framebuffer y 0.
    return {v.x * static_cast<float>(targetWidth), (1.0f - v.y) * static_cast<float>(targetHeight)};
}

Vec2 CameraView::FramebufferToWorldPoint(Vec2 pixel) const {
    return ViewportToWorldPoint({pixel.x / static_cast<float>(targetWidth),
                                 1.0f - pixel.y / static_cast<float>(targetHeight)});
}

Rect CameraView::WorldRect() const {
    return {position.x - worldWidth() * 0.5f, position.y - orthographicSize, worldWidth(),
            worldHeight()};
}

// A camera destroyed while still enabled would otherwise leave a dangling pointer in the list.
Camera::~Camera() {
    Unregister();
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN, which fails every ordered comparison, is rejected too;
    // the previous size then stays.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Logger::LogError("[Camera] Orthographic size must be positive, got " +
                         std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

Camera* Camera::main() {
    const auto& enabled = TheCameras().enabled;
    for (Camera* camera : enabled) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    // With no tagged camera the earliest enabled one stands in; null means none is enabled.
    return enabled.empty() ? nullptr : enabled.front();
}

// Targets taller than the reference shape get a proportionally larger size; others, and those
// without area, keep it. At 360 x 800, tall is 288000 and reference 230400, so size 5 becomes
// 6.25.
float Camera::FitOrthographicSize(float size, int width, int height) {
    // 640 x 360 is the shape sizes are authored for; integers keep the exact shape exact.
    const long long tall = static_cast<long long>(height) * 360;
    const long long reference = static_cast<long long>(width) * 640;
    if (width < 1 || height < 1 || tall <= reference) {
        return size;
    }
    return size * static_cast<float>(static_cast<double>(tall) / static_cast<double>(reference));
}

CameraView Camera::view() const {
    const auto& cameras = TheCameras();
    return {.position = transform().position(),
            .orthographicSize =
                FitOrthographicSize(orthographicSize_, cameras.targetWidth, cameras.targetHeight),
            .targetWidth = cameras.targetWidth,
            .targetHeight = cameras.targetHeight,
            .screenWidth = Screen::width(),
            .screenHeight = Screen::height()};
}

void Camera::SetTargetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    TheCameras().targetWidth = width;
    TheCameras().targetHeight = height;
}

int Camera::targetWidth() {
    return TheCameras().targetWidth;
}
int Camera::targetHeight() {
    return TheCameras().targetHeight;
}

void Camera::OnEnable() {
    if (!registered_) {
        TheCameras().enabled.push_back(this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) {
        return;
    }
    auto& enabled = TheCameras().enabled;
    // Order matters for main(), so remove in place.
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
    registered_ = false;
}

}  // namespace platform
