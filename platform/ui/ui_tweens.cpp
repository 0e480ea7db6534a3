/*
 * Builds tweens that move one property of an interface component to an end value, each from a
 * getter, a setter and a target tied to that component. Whole values go through PropertyTween,
 * single coordinates through AxisTween. Progress is written through the component's own setters,
 * so their rules apply during the tween as well.
 */
#include "platform/ui_tweens.h"

#include "platform/tween/property_tween.h"

namespace platform {

using tween_detail::Axis;
using tween_detail::AxisTween;
using tween_detail::PropertyTween;

// Pairs the component's address with a check that holds a handle, so the check can be asked
// without reading through the raw pointer. The const_cast only serves to make the handle; nothing
// is modified here.
TweenTarget UiTweens::TargetOf(const Component& component) {
    return {&component, [h = Handle<Component>(const_cast<Component*>(&component))] {
                return static_cast<bool>(h);
            }};
}

// SetAlpha clamps to [0, 1], so an end of 1.5 shows as 1.
Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    return PropertyTween(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, end, duration,
                         TargetOf(group));
}

Tween UiTweens::Fade(Graphic& graphic, float end, float duration) {
    // Alpha is one field of the colour, so a lambda stands in for the getter.
    return PropertyTween(
        graphic, [](Graphic& g) { return g.color().a; }, &Graphic::SetAlpha, end, duration,
        TargetOf(graphic));
}

// Moves alpha along with the colour, so it writes the same value as a Fade running on this
// graphic.
Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
    return PropertyTween(graphic, &Graphic::color, &Graphic::SetColor, end, duration,
                         TargetOf(graphic));
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    return PropertyTween(rect, &RectTransform::anchoredPosition,
                         &RectTransform::SetAnchoredPosition, end, duration, TargetOf(rect));
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return AxisTween(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                     Axis::X, end, duration, TargetOf(rect));
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return AxisTween(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                     Axis::Y, end, duration, TargetOf(rect));
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
    return PropertyTween(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, end,
                         duration, TargetOf(rect));
}

Tween UiTweens::Scale(RectTransform& rect, float end, float duration) {
    // A single factor drives both axes: an end of 1.5 becomes {1.5, 1.5}, so a scale that starts
    // uneven ends even.
    return PropertyTween(rect, &RectTransform::localScale, &RectTransform::SetLocalScale,
                         Vec2{end, end}, duration, TargetOf(rect));
}

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    return PropertyTween(image, &Image::fillAmount, &Image::SetFillAmount, end, duration,
                         TargetOf(image));
}

Tween UiTweens::Value(Slider& slider, float end, float duration) {
    return PropertyTween(slider, &Slider::value, &Slider::SetValue, end, duration,
                         TargetOf(slider));
}

}  // namespace platform
