#pragma once

// Sprites and the software renderer: sprite assets and the house palette, sprite renderers
// with sorting layers and materials, sprite libraries for skins, particle bursts, and the
// renderer that draws them all through the main camera.

#include <cstdint>
#include <vector>

#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/sprite_assets.h"
#include "platform/sprite_blitter.h"
#include "platform/sprite_library.h"
#include "platform/sprite_material.h"
#include "platform/sprite_palette.h"
#include "platform/sprite_particles.h"
#include "platform/sprite_renderer.h"
#include "platform/sprite_resolver.h"
#include "platform/sprite_sheet.h"
#include "platform/sprite_sorting.h"

namespace platform {

/// What one render pass drew.
struct RenderStats {
    int sprites = 0;
    int particles = 0;
};

/// Draws the scene's visible sprite renderers and particle bursts into a framebuffer, back to
/// front by sorting layer, order in layer and creation order. Keeps its sorting buffer between
/// frames, so a steady scene renders without allocating.
class Renderer {
public:
    /// Clears `target` to `background` and draws everything through `view` at game time
    /// `time` (which drives waves and particles).
    static RenderStats Render(Framebuffer& target, const CameraView& view, Color background,
                              float time);
    /// Draws through `camera` at the current game time; with no camera, clears to black.
    static RenderStats Render(Framebuffer& target, const Camera* camera);
    /// Draws through `Camera::main()` at the current game time.
    static RenderStats Render(Framebuffer& target) { return Render(target, Camera::main()); }
};

/// The frame's render stage: joins `FrameSlot::Render` while it exists and draws into `target`
/// every frame, after the cameras have moved.
class RenderStage final : public FrameStage {
public:
    explicit RenderStage(Framebuffer& target) : FrameStage(FrameSlot::Render), target_(target) {}
    void Run() override { lastStats_ = Renderer::Render(target_); }
    RenderStats lastStats() const { return lastStats_; }

private:
    Framebuffer& target_;
    RenderStats lastStats_;
};

}  // namespace platform
