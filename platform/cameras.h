#pragma once

#include "platform/math.h"
#include "platform/objects.h"

namespace platform {

/// The numbers behind an orthographic view: where it looks, how much it shows, and the sizes
/// of the framebuffer it draws into and of the phone screen it stands for. Plain data, so the
/// conversions can be used and tested without a scene.
///
/// Spaces: world (units, y up); viewport (0..1 across the view, (0,0) lower-left, y up);
/// screen (the phone's pixels, default 1080x1920, (0,0) lower-left, y up — as touch positions
/// and safe areas are reported on phones); framebuffer (its pixels, default 360x640, (0,0)
/// upper-left, y down — as `Framebuffer` rows and `Input` pointer positions are).
struct CameraView {
    Vec2 position;
    float orthographicSize = 10.0f;
    int targetWidth = 360;
    int targetHeight = 640;
    int screenWidth = 1080;
    int screenHeight = 1920;

    /// Width over height of the framebuffer.
    float aspect() const {
        return static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    }
    /// Visible height and width in world units.
    float worldHeight() const { return 2.0f * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect(); }
    /// Framebuffer pixels per world unit (32 by default).
    float pixelsPerUnit() const { return static_cast<float>(targetHeight) / worldHeight(); }

    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToFramebufferPoint(Vec2 world) const;
    Vec2 FramebufferToWorldPoint(Vec2 pixel) const;
    /// The world rectangle in view (lower-left corner and size).
    Rect WorldRect() const;
};

/// An orthographic camera at its object's position (rotation is ignored). The renderer draws
/// the scene through `Camera::main()` into the framebuffer, cleared to `backgroundColor`.
class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    /// Half the visible height in world units on a 9:16 framebuffer; default 10. A taller
    /// framebuffer keeps the width in view and shows more above and below, so `view()` holds a
    /// proportionally larger size there. Values that are not positive and finite are refused
    /// with an error.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    /// Width over height of the framebuffer drawn into.
    float aspect() const { return view().aspect(); }

    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color colour) { background_ = colour; }

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera of all, else nullptr. Cameras count in the order they were enabled.
    static Camera* main();

    /// This camera's view now: its position, size (grown for a tall target), the target size
    /// and the `Screen` size.
    CameraView view() const;
    /// What an orthographic size authored for 9:16 becomes on a `width` x `height` target:
    /// unchanged up to 9:16, grown with the height beyond it, so the visible width stays.
    static float FitOrthographicSize(float size, int width, int height);

    Vec2 WorldToViewportPoint(Vec2 world) const { return view().WorldToViewportPoint(world); }
    Vec2 ViewportToWorldPoint(Vec2 viewport) const { return view().ViewportToWorldPoint(viewport); }
    Vec2 WorldToScreenPoint(Vec2 world) const { return view().WorldToScreenPoint(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return view().ScreenToWorldPoint(screen); }
    Vec2 WorldToFramebufferPoint(Vec2 world) const { return view().WorldToFramebufferPoint(world); }
    Vec2 FramebufferToWorldPoint(Vec2 pixel) const { return view().FramebufferToWorldPoint(pixel); }

    /// The framebuffer size every camera draws into (default 360x640); the renderer keeps it
    /// equal to the framebuffer it was last given. Sizes below 1 are ignored.
    static void SetTargetSize(int width, int height);
    static int targetWidth();
    static int targetHeight();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    float orthographicSize_ = 10.0f;
    Color background_{0.106f, 0.102f, 0.169f, 1.0f};
    bool registered_ = false;
};

}  // namespace platform
