#pragma once

#include "platform/tween.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"
#include "platform/ui_selectables.h"

namespace platform {

/// Tweens of interface elements. Each targets its element (`Tweens::Kill(&element)` stops it)
/// and stops by itself once the element is destroyed.
class UiTweens {
public:
    static Tween Fade(CanvasGroup& group, float end, float duration);
    /// The graphic's colour alpha.
    static Tween Fade(Graphic& graphic, float end, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);
    /// The element's scale around its pivot.
    static Tween Scale(RectTransform& rect, float end, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
    static Tween Value(Slider& slider, float end, float duration);

    /// A target for any interface component, for tweens built by hand.
    static TweenTarget TargetOf(const Component& component);
};

}  // namespace platform
