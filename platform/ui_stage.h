#pragma once

#include <optional>

#include "platform/frame.h"
#include "platform/framebuffer.h"
#include "platform/math.h"

namespace platform {

class GameObject;

/// The interface's part of the frame. `Update` lays out every canvas, routes the pointer and
/// advances scroll inertia and effects; call it right after the input poll so game code sees
/// this frame's clicks and `EventSystem::IsPointerOverUI`. `Draw` lays out again (game code
/// may have changed things) and draws every canvas over the world, after the world render.
class UiStage {
public:
    /// Reads `Input`; `unscaledDeltaTime` in seconds.
    static void Update(float unscaledDeltaTime);
    static void Draw(Framebuffer& target);
    /// Runs the layout pass alone (tests and code that reads rectangles right after a change).
    static void Layout();
    /// The topmost element the pointer would hit at `screenPoint`, if any.
    static GameObject* Raycast(Vec2 screenPoint);
};

/// Plugs the stage into the frame loop while it exists: Update in the Input slot (after the poll
/// stage, so create this after the backend's), Draw in the Render slot (create this after the
/// world's `RenderStage` so the interface is drawn over the world).
class UiFrameStages {
public:
    explicit UiFrameStages(Framebuffer& target);
    ~UiFrameStages();
    UiFrameStages(const UiFrameStages&) = delete;
    UiFrameStages& operator=(const UiFrameStages&) = delete;

private:
    FunctionStage update_;
    FunctionStage draw_;
};

}  // namespace platform
