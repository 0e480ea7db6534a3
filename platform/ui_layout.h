#pragma once

#include "platform/objects.h"
#include "platform/ui_behaviour.h"

namespace platform {

/// Where a block of content sits in a larger rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Inner margins in reference units.
struct RectPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Overrides of a child's size for layout groups; negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

/// Arranges its active children inside its rectangle during the layout pass. Children are
/// placed from the top-left corner of the padded rectangle; their anchors become the top-left
/// corner so they keep their place when the group resizes.
class LayoutGroup : public UiBehaviour {
public:
    RectPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The size the group wants for its children (padding included), reference units.
    virtual Vec2 PreferredSize() const = 0;
    /// The children it arranges, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// The same into `children` (cleared first), for the layout pass that runs every frame.
    void LayoutChildren(std::vector<RectTransform*>& children) const;
    /// A child's size along each axis: where the group controls that axis, its LayoutElement's
    /// preferred size, else its content's natural size (graphic or nested group); elsewhere, or
    /// when it has neither, its current size.
    Vec2 ChildSize(RectTransform& child, bool controlWidth, bool controlHeight) const;

protected:
    void Place(RectTransform& child, Vec2 topLeft, Vec2 size) const;
    float unitsToPixels() const;
};

/// A row (horizontal) or a column (vertical) of children with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Size children to their preferred size along that axis (otherwise keep their size).
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Share leftover space among children along that axis (or stretch across the other).
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vec2 PreferredSize() const override;
    void UiLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    /// Columns and rows for `count` children in the current width.
    std::pair<int, int> GridShape(int count) const;
    Vec2 PreferredSize() const override;
    void UiLayout() override;
};

/// Resizes its own rectangle to fit its content: the layout group on the same object, or
/// else its graphic (text extent, sprite size).
class ContentSizeFitter : public UiBehaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Run by the layout pass, children before parents.
    void Fit();
};

/// Keeps its own rectangle on the screen's safe area (clear of notches, rounded corners and the
/// home indicator), so what is anchored to its edges stays reachable. Put it on a full-screen
/// child of a root canvas; the layout pass sets its anchors from `Screen::safeArea()`.
class SafeAreaFitter : public UiBehaviour {
public:
    void UiLayout() override;
};

}  // namespace platform
