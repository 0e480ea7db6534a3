#include "platform/ui_tweens.h"

namespace platform {

TweenTarget UiTweens::TargetOf(const Component& component) {
    return {&component, [h = Handle<Component>(const_cast<Component*>(&component))] {
                return static_cast<bool>(h);
            }};
}

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    const Handle<CanvasGroup> h(group);
    return Tween::Fade([h] { return h ? h->alpha() : 0.0f; },
                       [h](float a) {
                           if (h)
                               h->SetAlpha(a);
                       },
                       end, duration, TargetOf(group));
}

Tween UiTweens::Fade(Graphic& graphic, float end, float duration) {
    const Handle<Graphic> h(graphic);
    return Tween::Fade([h] { return h ? h->color().a : 0.0f; },
                       [h](float a) {
                           if (h)
                               h->SetAlpha(a);
                       },
                       end, duration, TargetOf(graphic));
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
    const Handle<Graphic> h(graphic);
    return Tween::To(std::function<Color()>([h] { return h ? h->color() : Color{}; }),
                     std::function<void(Color)>([h](Color c) {
                         if (h)
                             h->SetColor(c);
                     }),
                     end, duration)
        .SetTarget(TargetOf(graphic));
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    const Handle<RectTransform> h(rect);
    return Tween::To(std::function<Vec2()>([h] { return h ? h->anchoredPosition() : Vec2{}; }),
                     std::function<void(Vec2)>([h](Vec2 v) {
                         if (h)
                             h->SetAnchoredPosition(v);
                     }),
                     end, duration)
        .SetTarget(TargetOf(rect));
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    const Handle<RectTransform> h(rect);
    return Tween::To(std::function<float()>([h] { return h ? h->anchoredPosition().x : 0.0f; }),
                     std::function<void(float)>([h](float x) {
                         if (h)
                             h->SetAnchoredPosition({x, h->anchoredPosition().y});
                     }),
                     end, duration)
        .SetTarget(TargetOf(rect));
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    const Handle<RectTransform> h(rect);
    return Tween::To(std::function<float()>([h] { return h ? h->anchoredPosition().y : 0.0f; }),
                     std::function<void(float)>([h](float y) {
                         if (h)
                             h->SetAnchoredPosition({h->anchoredPosition().x, y});
                     }),
                     end, duration)
        .SetTarget(TargetOf(rect));
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
    const Handle<RectTransform> h(rect);
    return Tween::To(std::function<Vec2()>([h] { return h ? h->sizeDelta() : Vec2{}; }),
                     std::function<void(Vec2)>([h](Vec2 v) {
                         if (h)
                             h->SetSizeDelta(v);
                     }),
                     end, duration)
        .SetTarget(TargetOf(rect));
}

Tween UiTweens::Scale(RectTransform& rect, float end, float duration) {
    const Handle<RectTransform> h(rect);
    return Tween::To(std::function<Vec2()>([h] {
                         return h ? h->localScale() : Vec2{1, 1};
                     }),
                     std::function<void(Vec2)>([h](Vec2 v) {
                         if (h)
                             h->SetLocalScale(v);
                     }),
                     Vec2{end, end}, duration)
        .SetTarget(TargetOf(rect));
}

Tween UiTweens::FillAmount(Image& image, float end, float duration) {
    const Handle<Image> h(image);
    return Tween::To(std::function<float()>([h] { return h ? h->fillAmount() : 0.0f; }),
                     std::function<void(float)>([h](float v) {
                         if (h)
                             h->SetFillAmount(v);
                     }),
                     end, duration)
        .SetTarget(TargetOf(image));
}

Tween UiTweens::Value(Slider& slider, float end, float duration) {
    const Handle<Slider> h(slider);
    return Tween::To(std::function<float()>([h] { return h ? h->value() : 0.0f; }),
                     std::function<void(float)>([h](float v) {
                         if (h)
                             h->SetValue(v);
                     }),
                     end, duration)
        .SetTarget(TargetOf(slider));
}

}  // namespace platform
