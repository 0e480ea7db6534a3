#pragma once

// The flattened interface of one frame: every active element of every root canvas in draw
// order, with what it inherits from above (alpha, groups, clip). Private to the toolkit.

#include <vector>

#include "platform/objects.h"
#include "platform/ui_graphics.h"
#include "platform/ui_rect_transform.h"

namespace platform::ui_detail {

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    UiDrawContext context;
    /// Drawing and hits are limited to this, framebuffer pixels and screen space.
    RectInt clipPixels;
    Rect clipScreen;
    bool interactable = true;
    /// The pointer may stop here (groups and raycasters above allow it).
    bool raycastable = true;
};

/// Runs fitters (children first), then every UiLayout hook (parents first), on all root
/// canvases.
void LayoutAll();

/// Fills `nodes` (cleared first) with every active element of the enabled root canvases, in
/// draw order. Callers reuse the vector from frame to frame.
void BuildTree(std::vector<UiNode>& nodes);

/// The node whose graphic the pointer hits at `screenPoint`, topmost first; -1 when none.
int RaycastTree(const std::vector<UiNode>& nodes, Vec2 screenPoint);

}  // namespace platform::ui_detail
