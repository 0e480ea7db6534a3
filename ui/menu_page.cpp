/*
 * Fades and slides a page by tweening its canvas group's alpha and its rectangle's anchored
 * position. Show and Hide take the same path: take the parts, raise the start notification, stop
 * running tweens, set the input flags and start new tweens, whose fade ends in FinishShow or
 * FinishHide. Both slides are measured from one stored rest position, so interrupted ones do not
 * add up to a drift.
 */
#include "ui/menu_page.h"

namespace ui {

void Page::Awake() {
    TakeParts();
}

void Page::TakeParts() {
    // The rest position must be read only once: a second reading in mid-slide would make the
    // shifted place the new rest. Show and Hide call this too, so they work before Awake has run.
    if (partsTaken_) {
        return;
    }
    partsTaken_ = true;
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<platform::CanvasGroup>();
    }
    canvasGroup_ = platform::Handle<platform::CanvasGroup>(group);
    platform::GraphicRaycaster* raycaster = GetComponent<platform::GraphicRaycaster>();
    if (raycaster == nullptr) {
        raycaster = &gameObject().AddComponent<platform::GraphicRaycaster>();
    }
    raycaster_ = platform::Handle<platform::GraphicRaycaster>(raycaster);
    raycaster->SetEnabled(group->alpha() > 0.0f);
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        restPosition_ = rect->anchoredPosition();
    }
}

void Page::StopFade() {
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        platform::Tweens::Kill(group);
    }
    // The slide is a tween of its own with the rectangle as target, so stopping the fade alone
    // would leave it running.
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        platform::Tweens::Kill(rect);
    }
}

void Page::Show(float duration) {
    TakeParts();
    OnShow.Raise(*this);
    StopFade();
    platform::CanvasGroup& group = *canvasGroup_;
    raycaster_->SetEnabled(true);
    group.SetBlocksRaycasts(true);
    auto* rect = GetComponent<platform::RectTransform>();
    if (duration <= 0.0f) {
        group.SetAlpha(1.0f);
        if (rect != nullptr) {
            rect->SetAnchoredPosition(restPosition_);
        }
        FinishShow();
        return;
    }
    if (rect != nullptr && (slideOffset.x != 0.0f || slideOffset.y != 0.0f)) {
        // Only a fully transparent page jumps to the offset. One caught at alpha 0.4 in the middle
        // of hiding slides back from where it stands.
        if (group.alpha() <= 0.0f) {
            rect->SetAnchoredPosition(restPosition_ + slideOffset);
        }
        platform::UiTweens::AnchorPos(*rect, restPosition_, duration).SetUpdate(true);
    }
    // The fade targets the page's own group, so it dies with the page: a page destroyed
    // mid-fade never runs its completion.
    platform::UiTweens::Fade(group, 1.0f, duration)
        .SetUpdate(true)
        .OnComplete([self = platform::Handle<Page>(this)] {
            if (Page* page = self.Get()) {
                page->FinishShow();
            }
        });
}

void Page::FinishShow() {
    OnShown.Raise(*this);
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetInteractable(true);
    }
}

void Page::Hide(float duration) {
    TakeParts();
    OnHide.Raise(*this);
    StopFade();
    platform::CanvasGroup& group = *canvasGroup_;
    // Raycasts stay blocked until FinishHide, so the fading page still covers what lies beneath
    // it.
    group.SetInteractable(false);
    auto* rect = GetComponent<platform::RectTransform>();
    if (duration <= 0.0f) {
        group.SetAlpha(0.0f);
        FinishHide();
        return;
    }
    if (rect != nullptr && (slideOffset.x != 0.0f || slideOffset.y != 0.0f)) {
        platform::UiTweens::AnchorPos(*rect, restPosition_ + slideOffset, duration).SetUpdate(true);
    }
    platform::UiTweens::Fade(group, 0.0f, duration)
        .SetUpdate(true)
        .OnComplete([self = platform::Handle<Page>(this)] {
            if (Page* page = self.Get()) {
                page->FinishHide();
            }
        });
}

void Page::FinishHide() {
    OnHidden.Raise(*this);
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetBlocksRaycasts(false);
    }
    if (platform::GraphicRaycaster* raycaster = raycaster_.Get()) {
        raycaster->SetEnabled(false);
    }
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition(restPosition_);
    }
}

bool Page::IsVisible() const {
    // No group means the parts were not taken yet, which counts as not visible.
    const platform::CanvasGroup* group = canvasGroup_.Get();
    return group != nullptr && group->alpha() > 0.5f && group->blocksRaycasts();
}

}  // namespace ui
