#pragma once

#include "core/vector_helper.h"
#include "platform/math.h"

namespace platform {
class Camera;
}

namespace core {

/// Screen measurements in world units, from the scene's main camera (remembered on every
/// scene load by the game manager).
class ScreenHelper {
public:
    ScreenHelper() = delete;

    /// Pixels per world unit of the art on the reference screen.
    static constexpr float basePPU = 256.0f;

    /// Remembers the current main camera.
    static void Initialize();
    /// The remembered camera, or nullptr (none yet, or destroyed with its scene).
    static platform::Camera* mainCamera();

    /// The screen's height in pixels divided by basePPU (10 on a 2,560-pixel-high screen).
    static float ScreenHeightInUnit();
    /// The visible height in world units: twice the camera's orthographic half-height.
    static float ScreenHeight();
    /// The visible width in world units: ScreenHeight times the camera's aspect.
    static float ScreenWidth();
    static platform::Vec2 WorldToScreenPoint(platform::Vec2 position);
    static platform::Vec2 WorldToViewportPoint(platform::Vec2 position);
};

}  // namespace core
