#pragma once

#include "platform/objects.h"
#include "platform/ui_graphics.h"

namespace platform {

/// Clips everything below this element to its rectangle, for drawing and for the pointer,
/// while enabled. (Scroll views clip their viewport without one.)
class RectMask : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// A full-rectangle overlay that darkens everything except a hole, and lets the pointer
/// through only inside the hole (guided steps point at one control this way). With
/// `drawOverlay` false it draws nothing but still blocks outside the hole.
class CutoutMask : public Graphic {
public:
    bool drawOverlay = true;
    /// Extra room around the hole, reference units.
    float holePadding = 0;

    CutoutMask() { SetColor({0, 0, 0, 0.7f}); }

    /// Fits the hole to `target`'s rectangle, followed live (nullptr: no hole).
    void FitTo(RectTransform* target) {
        target_ = Handle(target);
        fixedHole_.reset();
    }
    /// A hole fixed in screen space.
    void SetHole(Rect screenRect) {
        fixedHole_ = screenRect;
        target_.Reset();
    }
    RectTransform* target() const { return target_.Get(); }
    /// The hole in screen space, if there is one.
    std::optional<Rect> hole() const;

    void Draw(UiPainter& painter, const UiDrawContext& context) override;
    bool Raycast(Vec2 screenPoint, const UiDrawContext& context) const override;

private:
    Handle<RectTransform> target_;
    std::optional<Rect> fixedHole_;
};

/// A pulsing outline around a target element that grows and fades over each period, drawn
/// where this object sits in the tree. Takes no pointer input.
class HighlightPulse : public Graphic {
public:
    /// Seconds of one pulse.
    float period = 1.0f;
    /// How far the outline grows past the target at the end of a pulse, reference units.
    float growth = 24.0f;
    /// Outline thickness, reference units.
    float thickness = 9.0f;
    /// When above 0, the target also swells by this fraction of its size at the middle of
    /// each pulse; its scale is put back on Stop.
    float scaleAmount = 0.0f;

    HighlightPulse() {
        SetColor({1.0f, 0.9f, 0.3f, 1.0f});
        SetRaycastTarget(false);
    }

    void Play(RectTransform& target);
    void Stop();
    bool isPlaying() const { return playing_ && target_; }
    RectTransform* target() const { return target_.Get(); }
    /// 0..1 through the current pulse.
    float phase() const;

    void Draw(UiPainter& painter, const UiDrawContext& context) override;
    void UiTick(float unscaledDeltaTime) override;

private:
    void RestoreScale();

    Handle<RectTransform> target_;
    bool playing_ = false;
    float time_ = 0;
    Vec2 baseScale_{1, 1};
    bool scaled_ = false;
};

}  // namespace platform
