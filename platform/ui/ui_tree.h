#pragma once

// The flattened interface of one frame: every active element of every root canvas in draw
// order, with what it inherits from above (alpha, groups, clip). Private to the toolkit.

#include <cstdint>
#include <span>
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
    /// The element that starts the part of the interface this one is kept with between
    /// frames (itself near the canvas, an ancestor deeper down).
    const GameObject* layer = nullptr;
    /// The element's graphics and interface behaviours as the tree was built; read them
    /// through `GraphicsOf` and `BehavioursOf`, which notice when the tree has changed since.
    std::span<Graphic* const> graphics;
    std::span<UiBehaviour* const> behaviours;
};

/// Runs fitters (children first), then every UiLayout hook (parents first), on all root
/// canvases.
void LayoutAll();

/// Which elements a tree holds: all of them (pointer routing, ticks), or only those that can
/// show (drawing): an element whose groups make it fully transparent draws nothing, and neither
/// does anything below it unless a group there ignores the groups above.
enum class TreeFor { Everything, Drawing };

/// Fills `nodes` (cleared first) with every active element of the enabled root canvases, in
/// draw order, and returns the stamp of the tree's shape they were built from. Callers reuse
/// the vector from frame to frame.
std::uint64_t BuildTree(std::vector<UiNode>& nodes, TreeFor use = TreeFor::Everything);

/// The node's graphics: those found when the tree was built while its shape holds, else looked
/// up afresh into `scratch` (something created or removed components in between).
std::span<Graphic* const> GraphicsOf(const UiNode& node, std::uint64_t stamp,
                                     std::vector<Graphic*>& scratch);
/// The same for its interface behaviours.
std::span<UiBehaviour* const> BehavioursOf(const UiNode& node, std::uint64_t stamp,
                                           std::vector<UiBehaviour*>& scratch);

/// The node whose graphic the pointer hits at `screenPoint`, topmost first; -1 when none.
int RaycastTree(const std::vector<UiNode>& nodes, std::uint64_t stamp, Vec2 screenPoint);

}  // namespace platform::ui_detail
