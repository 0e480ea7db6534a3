#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/ui_rect_transform.h"

namespace platform {

/// How a canvas turns its reference resolution into a scale for the actual screen: the
/// logarithmic blend of the width ratio (match 0) and the height ratio (match 1).
struct CanvasScaler {
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    /// On a screen taller than the reference's shape, the reference takes the screen's shape
    /// (its width kept): a tall phone gets more room between the top and bottom anchors, with
    /// elements at the same size, instead of a scaled-up interface.
    bool growWithTallScreens = true;

    float ScaleFactor(Vec2 screenSize) const;
};

/// The root of an interface tree, drawn over the world in screen space. Its rectangle always
/// covers the whole screen; its size in reference units is the screen size divided by the
/// scale factor. Canvases draw in ascending `sortingOrder` (ties in the order they were
/// enabled) and take the pointer in the reverse order.
///
/// A canvas below another element's rectangle is part of that element's tree and draws in it.
/// Every object of the interface has a RectTransform; an object without one is not part of
/// the interface, and neither are its children.
class Canvas : public Component {
public:
    enum class RenderMode {
        /// Covers the screen, scaled by `scaler`.
        ScreenSpaceOverlay,
        /// A rectangle in the world at the canvas object's position, seen through the main
        /// camera (floating texts over the action): one reference unit is one world unit times
        /// the object's scale, and its own size delta is its size.
        WorldSpace,
    };

    CanvasScaler scaler;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Reference units to screen pixels for the current screen.
    float scaleFactor() const;
    /// Reference units to framebuffer pixels.
    float unitsToFramebufferPixels() const;
    RectTransform& rectTransform() const;
    /// True when no element rectangle lies above it.
    bool isRootCanvas() const;
    /// Where a root canvas's rectangle lies on the screen now.
    RectSpace RootSpace() const;

    /// Enabled root canvases, in draw order.
    static std::vector<Canvas*> RootCanvases();
    /// The same into `roots` (cleared first), for the passes that run every frame.
    static void RootCanvases(std::vector<Canvas*>& roots);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    std::uint64_t enableSerial_ = 0;
};

/// Settings shared by an element and everything below it: alpha multiplies down the tree,
/// `interactable` false makes every control below unresponsive, `blocksRaycasts` false lets
/// the pointer pass through every element below (to what lies under them).
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    /// Start afresh here instead of combining with the groups above.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    /// For tweens: stops them once the group is destroyed.
    TweenTarget tweenTarget() const;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

/// The pointer reaches the elements below this object only while this component is enabled.
/// Canvases take the pointer without one; add one to switch a page's input on and off.
class GraphicRaycaster : public Component {};

}  // namespace platform
