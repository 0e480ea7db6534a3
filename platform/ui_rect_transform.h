#pragma once

#include <array>

#include "platform/math.h"
#include "platform/objects.h"

namespace platform {

class Canvas;
namespace ui_detail {
class UiTreeCache;
}

/// The phone screen and the framebuffer the interface is drawn into. Interface "world" space is
/// screen pixels with the origin at the bottom-left (as a phone reports touches, and as
/// `Camera::WorldToScreenPoint` returns them); the pointer arrives in framebuffer pixels with
/// the origin at the top-left. So a screen point goes into an element's local space with
/// `RectTransform::InverseTransformPoint` directly, and a world point of the game first goes
/// through the camera's `WorldToScreenPoint`.
class UiScreen {
public:
    /// The screen size, from `Screen` (1080 x 1920 by default).
    static Vec2 Size();
    /// Framebuffer pixels; 360 x 640 until the stage draws into another size.
    static Vec2 FramebufferSize();
    static void SetFramebufferSize(Vec2 size);

    static Vec2 FramebufferToScreen(Vec2 framebufferPoint);
    static Vec2 ScreenToFramebuffer(Vec2 screenPoint);
    /// A screen rectangle (y up) as whole framebuffer pixels (y down); edges round to the nearest
    /// pixel line so that neighbouring rectangles share their edge.
    static RectInt ScreenRectToFramebuffer(Rect screenRect);
    /// The same with the screen and framebuffer sizes asked once, for a walk over many.
    static RectInt ScreenRectToFramebuffer(Rect screenRect, Vec2 screen, Vec2 framebuffer);
};

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

/// Where a rectangle sits in world (screen) space: world = origin + scale * local.
struct RectSpace {
    Rect rect;         ///< local rectangle, relative to the pivot, y up
    Vec2 origin;       ///< world position of the pivot
    Vec2 scale{1, 1};  ///< world units per local unit, per axis

    Vec2 ToWorld(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    Vec2 ToLocal(Vec2 world) const;
    Rect WorldRect() const;
};

/// The rectangle of an interface element, laid out inside its parent's rectangle by anchors,
/// pivot, anchored position and size delta. Units are the canvas's reference units (1080 x 1920
/// for a full screen at the reference resolution). The element's scale is its Transform's
/// local scale, applied around the pivot; the Transform's position and rotation are not used
/// by the interface.
///
/// Values are read live: `rect()` and the world conversions reflect the current values of this
/// element and its ancestors at the time of the call.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    /// The pivot's offset from the anchor reference point (the anchors' rectangle, at the pivot).
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    /// Size minus the anchors' rectangle size.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }

    /// Lower-left and upper-right corners relative to the anchors' corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Anchors (0,0)-(1,1) with the given edge insets: fills the parent.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Sets the size along one axis, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one parent edge, `inset` from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const;
    /// The pivot in the parent's local space.
    Vec2 localPosition() const;
    /// Moves the pivot to this point of the parent's local space (changes anchoredPosition).
    void SetLocalPosition(Vec2 local);
    Vec2 localScale() const;
    void SetLocalScale(Vec2 scale);

    /// The full placement, computed up the hierarchy.
    RectSpace space() const;
    /// Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    std::array<Vec2, 4> GetLocalCorners() const;
    Rect worldRect() const;
    /// The element's rectangle in framebuffer pixels.
    RectInt framebufferRect() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// True when the screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// The parent element's rectangle, or nullptr at the top of the interface tree.
    RectTransform* parentRect() const;
    /// The canvas this element belongs to (nearest canvas up the hierarchy), or nullptr.
    Canvas* canvas() const;

    /// Moves whenever this element's own values above or its clipping change (not its
    /// parents'), so what was worked out from them can tell it still holds.
    std::uint64_t valuesVersion() const { return valuesVersion_; }

    /// Children are drawn and hit only inside this rectangle (scroll view viewports, masks).
    bool clipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clip) {
        if (clipsChildren_ != clip) {
            clipsChildren_ = clip;
            Changed();
        }
    }

    /// The layout rule itself: the child's local rectangle and pivot position inside a parent
    /// rectangle given in the parent's local space.
    static Rect ComputeRect(Rect parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                            Vec2 anchoredPosition, Vec2 sizeDelta, Vec2* pivotInParent);
    /// Placement of a child given its parent's placement (nullptr for a root outside a canvas).
    RectSpace ChildSpace(const RectSpace* parent) const;

private:
    friend class ui_detail::UiTreeCache;

    // Layout groups set every child's values on every pass, mostly to what they were; only a
    // real change has to forget the rectangles the pass keeps.
    void Set(Vec2& field, Vec2 value) {
        if (field != value) {
            field = value;
            Changed();
        }
    }
    void Changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    bool clipsChildren_ = false;
    std::uint64_t valuesVersion_ = 0;
    /// `rect()` as worked out during a layout pass, and the pass's rectangle epoch it holds for.
    mutable Rect keptRect_;
    mutable std::uint64_t keptAt_ = 0;
    /// Where the interface's cache holds this element, and the cache stamp that holds for.
    std::uint64_t elementStamp_ = 0;
    std::uint32_t elementIndex_ = 0;
};

/// The rectangle of `object`, added if it has none yet.
RectTransform& EnsureRectTransform(GameObject& object);

/// Creates an interface object with a rectangle under `parent` (nullptr: at the root).
RectTransform& CreateUiObject(std::string name, RectTransform* parent);

}  // namespace platform
