#pragma once

#include "platform/notification.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace ui {

/// One full-screen page of the menu. It fades its whole content in and out (and slides it by
/// `slideOffset`) on unscaled time, and tells listeners when showing and hiding start and end.
/// A page blocks input from the start of its fade-in but accepts it only at the end, and stops
/// accepting input at the start of its fade-out. A show interrupted by a hide (or the reverse)
/// stops the first fade where it is; its end notification never comes.
///
/// The page's id in reports and tests is its object's name.
class Page : public platform::Component {
public:
    /// Seconds of a fade when no duration is given.
    float animationSpeed = 1.0f;
    /// Where the content sits when hidden, relative to its shown place (reference units).
    platform::Vec2 slideOffset{};

    platform::Notification<Page&> OnShow;
    platform::Notification<Page&> OnShown;
    platform::Notification<Page&> OnHide;
    platform::Notification<Page&> OnHidden;

    /// Takes (or adds) the page's group and input receiver; the receiver is on only when the
    /// group is not fully transparent.
    void Awake() override;

    void Show() { Show(animationSpeed); }
    /// A duration of 0 or less shows at once, notifications included, before returning.
    void Show(float duration);
    void Hide() { Hide(animationSpeed); }
    void Hide(float duration);
    /// More than half opaque and blocking input.
    bool IsVisible() const;

    platform::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    platform::GraphicRaycaster* raycaster() const { return raycaster_.Get(); }
    /// The page's id: its object's name.
    const std::string& id() const { return name(); }

private:
    void TakeParts();
    void StopFade();
    void FinishShow();
    void FinishHide();

    platform::Handle<platform::CanvasGroup> canvasGroup_;
    platform::Handle<platform::GraphicRaycaster> raycaster_;
    platform::Vec2 restPosition_{};
    bool partsTaken_ = false;
};

}  // namespace ui
