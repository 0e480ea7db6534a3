/*
 * Moves a rectangle up and down with one endless tween, created in Start and killed in OnDestroy
 * because it never finishes by itself.
 */
#include "ui/ui_swing.h"

namespace ui {

void UISwing::Start() {
    if (!targetRect) {
        targetRect =
            platform::Handle<platform::RectTransform>(GetComponent<platform::RectTransform>());
    }
    platform::RectTransform* rect = targetRect.Get();
    if (rect == nullptr) {
        return;
    }
    const platform::Handle<platform::RectTransform> moved = targetRect;
    // The swing starts from where the rectangle stands now: from y = 100 with the default 50, it
    // goes to 150 and back.
    const float from = rect->anchoredPosition().y;
    animation_ = platform::Tween::To([moved] { return moved ? moved->anchoredPosition().y : 0.0f; },
                                     [moved](float y) {
                                         if (platform::RectTransform* r = moved.Get()) {
                                             // x is read afresh at each step, so other code can
                                             // still move the rectangle sideways.
                                             r->SetAnchoredPosition({r->anchoredPosition().x, y});
                                         }
                                     },
                                     from + swingAmount, duration)
                     .SetEase(easeType)
                     .SetLoops(-1, platform::LoopType::Yoyo)
                     .SetTarget(platform::Tweens::TargetOf(*rect));
}

void UISwing::OnDestroy() {
    animation_.Kill();
}

}  // namespace ui
