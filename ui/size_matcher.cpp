/*
 * Copies the target's width onto this object's own rectangle, at once when enabled and then in
 * each layout pass until disabled.
 */
#include "ui/size_matcher.h"

namespace ui {

void SizeMatcher::OnEnable() {
    driving_ = true;
    Match();
}

void SizeMatcher::OnDisable() {
    // The width stays where it was; it simply stops following.
    driving_ = false;
}

void SizeMatcher::UiLayout() {
    if (driving_) {
        Match();
    }
}

void SizeMatcher::Match() {
    const platform::RectTransform* target = targetRect.Get();
    platform::RectTransform* own = GetComponent<platform::RectTransform>();
    if (target == nullptr || own == nullptr) {
        return;
    }
    const float width = target->rect().width;
    lastTargetWidth_ = width;
    // Writing only on a difference leaves a layout that already matches untouched.
    if (own->rect().width != width) {
        own->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
    }
}

}  // namespace ui
