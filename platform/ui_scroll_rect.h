#pragma once

#include "platform/objects.h"
#include "platform/ui_behaviour.h"

namespace platform {

enum class ScrollMovement {
    Unrestricted,  ///< content may move anywhere
    Elastic,       ///< content may be pulled past the edges and springs back
    Clamped,       ///< content stays inside the edges
};

/// A viewport onto a larger content rectangle, moved by dragging, with inertia after the
/// release and elastic edges. The viewport clips what it shows and where the pointer hits.
/// Disabling the component freezes it (no dragging, no motion).
class ScrollRect : public UiBehaviour {
public:
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds the elastic spring takes to bring content back (roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    /// Runs with the normalized position whenever the content moves.
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = Handle(content); }
    /// The visible area; this object's own rectangle when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = Handle(viewport); }

    /// Reference units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge; an axis whose content
    /// fits in the viewport reads 0 (or 1 if pushed past the far edge).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    std::uint32_t HandledPointerEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag;
    }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void UiTick(float unscaledDeltaTime) override;
    void UiLayout() override;
    void OnDisable() override;

    /// How far the spring lets content be pulled past an edge, for `overStretch` of pull.
    static float RubberDelta(float overStretch, float viewSize);

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// Offset that would bring content moved by `delta` back inside the edges.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    void SetAxisNormalized(float value, int axis);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStart_{};
    Vec2 previousPosition_{};
    bool havePrevious_ = false;
};

}  // namespace platform
