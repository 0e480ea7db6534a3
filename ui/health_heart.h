#pragma once

#include "platform/objects.h"
#include "platform/ui_graphics.h"

namespace ui {

/// One heart of the health bar: the filled heart ("Life") over its empty outline, and the
/// bubble-shield gauge ("Bubble") drawn over it. Both are found by child name on creation.
class HealthHeart final : public platform::Component {
public:
    /// Draws the filled heart and hides the bubble.
    void Show();
    /// Hides both.
    void Hide();
    void SetState(bool isActive) { isActive ? Show() : Hide(); }
    void SetBubbleState(bool isActive);
    /// Clamped to [0, 1].
    void SetBubbleFill(float fillAmount);

    /// The filled heart is drawn.
    bool IsActive() const;
    bool IsBubbleShown() const;
    float BubbleFill() const;

    void Awake() override;
    void OnEnable() override { Show(); }
    void OnDisable() override { Hide(); }

private:
    platform::Handle<platform::Image> life_;
    platform::Handle<platform::Image> bubble_;
};

}  // namespace ui
