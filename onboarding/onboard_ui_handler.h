#pragma once

#include "onboarding/onboard_step.h"
#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/cutout_mask.h"

namespace onboarding {

/// Draws a guided step: the pointing hand with its bob, the tooltip with the step's message at
/// the top or the bottom of the screen, and the overlay that darkens all but a hole around the
/// step's control (and refuses taps outside it). While the overlay is in place the scroll view
/// holding the control is frozen, so the control cannot slide out of the hole.
class OnboardUIHandler final : public platform::Component {
public:
    /// The onboarding canvas's rectangle; the pointer is placed in its space.
    platform::Handle<platform::RectTransform> canvas;
    platform::Handle<platform::RectTransform> pointer;
    /// The pointer's picture and its two faces: pointing down at a control from above, and up
    /// at it from below, for a control so near the top that the hand would leave the screen.
    /// Without the upward face the hand always stands above.
    platform::Handle<platform::Image> pointerImage;
    const platform::Sprite* pointerDownSprite = nullptr;
    const platform::Sprite* pointerUpSprite = nullptr;
    /// Added to the pointer's place at the control's top-left corner (reference units).
    platform::Vec2 pointerOffset{100.0f, 100.0f};
    /// How far up the pointer bobs, and the seconds of one half of the bob.
    float pointerAnimationOffset = 30.0f;
    float pointerAnimationDuration = 0.5f;
    platform::Handle<platform::RectTransform> tooltip;
    platform::Handle<platform::Text> tooltipText;
    /// The tooltip's own button, shown only for steps that the tooltip itself completes.
    platform::Handle<platform::RectTransform> tooltipButton;
    /// Anchored positions at the top edge and at the bottom edge.
    platform::Vec2 topPosition{0.0f, -840.0f};
    platform::Vec2 bottomPosition{0.0f, 640.0f};
    platform::Handle<platform::GameObject> cutoutPanel;
    /// The overlay's mask (on `cutoutPanel`); whether it draws its darkening is the image.
    platform::Handle<ui::CutoutMask> cutoutMask;

    /// Puts the pointer off screen.
    void Awake() override;

    /// Shows or hides the overlay, the pointer and the tooltip together.
    void ToggleElements(bool state);
    /// Tooltip, overlay, pointer and scroll lock for `step`'s resolved target, in that order.
    void UpdateElements(const OnboardStep& step);
    void UpdateTooltip(const OnboardStep& step);
    void PositionTooltip(TooltipPlacement direction);
    void UpdateCutout(const OnboardStep& step);
    void UpdatePointer(const OnboardStep& step);
    /// Releases any earlier lock, then freezes the nearest scroll view holding the target
    /// unless the overlay is disabled.
    void LockScroll(const OnboardStep& step);
    /// Lets the remembered scroll view move again and forgets it.
    void RestoreScroll();

    platform::ScrollRect* currentScrollRect() const { return currentScrollRect_.Get(); }

private:
    void StartBob(float rise);

    platform::Handle<platform::ScrollRect> currentScrollRect_;
};

}  // namespace onboarding
