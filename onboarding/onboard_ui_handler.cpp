/*
 * Turns one onboarding step into what the player sees: message, hole, hand and frozen scrolling.
 * UpdateElements is the entry for a whole step and works from step.resolvedTarget, so the target
 * has to be found before the call; without one the hand is hidden and no scroll view is locked.
 * The bob and the scroll lock outlast the call. ToggleElements(false) ends the bob but not the
 * lock, which RestoreScroll or the next LockScroll releases.
 */
#include "onboarding/onboard_ui_handler.h"

#include "platform/tween.h"

namespace onboarding {
namespace {

void SetActive(platform::Component* component, bool state) {
    if (component != nullptr) {
        component->gameObject().SetActive(state);
    }
}

}  // namespace

void OnboardUIHandler::Awake() {
    if (platform::RectTransform* hand = pointer.Get()) {
        hand->SetAnchoredPosition({-1000.0f, -1000.0f});
    }
}

void OnboardUIHandler::ToggleElements(bool state) {
    if (platform::GameObject* panel = cutoutPanel.Get()) {
        panel->SetActive(state);
    }
    if (platform::RectTransform* hand = pointer.Get()) {
        if (!state) {
            // The bob loops endlessly and would not finish by itself on a hidden hand.
            platform::Tweens::Kill(hand);
        }
        hand->gameObject().SetActive(state);
    }
    SetActive(tooltip.Get(), state);
}

void OnboardUIHandler::UpdateElements(const OnboardStep& step) {
    UpdateTooltip(step);
    UpdateCutout(step);
    UpdatePointer(step);
    LockScroll(step);
}

void OnboardUIHandler::UpdateTooltip(const OnboardStep& step) {
    if (platform::Text* text = tooltipText.Get()) {
        text->SetText(step.message);
    }
    SetActive(tooltip.Get(), true);
    PositionTooltip(step.tooltipPlacement);
    SetActive(tooltipButton.Get(), step.targetMode == TargetMode::Tooltip);
}

void OnboardUIHandler::PositionTooltip(TooltipPlacement direction) {
    platform::RectTransform* box = tooltip.Get();
    if (box == nullptr) {
        return;
    }
    // Both anchors share one y, 1 for the top edge and 0 for the bottom, while x stays as
    // configured. With the default positions the box sits 840 units below the top edge or 640
    // above the bottom one.
    const float edge = direction == TooltipPlacement::Top ? 1.0f : 0.0f;
    box->SetAnchors({box->anchorMin().x, edge}, {box->anchorMax().x, edge});
    box->SetAnchoredPosition(direction == TooltipPlacement::Top ? topPosition : bottomPosition);
}

void OnboardUIHandler::UpdateCutout(const OnboardStep& step) {
    const bool shown = step.overlayMode != OverlayMode::Disabled;
    if (platform::GameObject* panel = cutoutPanel.Get()) {
        panel->SetActive(shown);
    }
    if (ui::CutoutMask* mask = cutoutMask.Get()) {
        // Invisible differs from Visible only here: the hole is fitted for both.
        mask->SetImageDrawn(step.overlayMode == OverlayMode::Visible);
        if (shown) {
            mask->FitTo(step.resolvedTarget.Get());
        } else {
            mask->SwitchOff();
        }
    }
}

void OnboardUIHandler::UpdatePointer(const OnboardStep& step) {
    platform::RectTransform* hand = pointer.Get();
    platform::RectTransform* target = step.resolvedTarget.Get();
    if (hand == nullptr) {
        return;
    }
    if (step.targetMode == TargetMode::Tooltip || target == nullptr) {
        hand->gameObject().SetActive(false);
        return;
    }
    hand->gameObject().SetActive(true);
    // A row points at its button rather than at its middle.
    platform::RectTransform* reference = target;
    if (auto* button = target->GetComponentInChildren<platform::Button>()) {
        if (auto* rect = button->GetComponent<platform::RectTransform>()) {
            reference = rect;
        }
    }
    // Interface world space is screen space already, so the corners go straight into the
    // local space of the pointer's parent.
    platform::RectTransform* space = hand->parentRect();
    // With neither a parent nor a canvas, world coordinates are used unchanged and the hand is not
    // flipped.
    if (space == nullptr) {
        space = canvas.Get();
    }
    const auto toLocal = [space](platform::Vec2 world) {
        return space != nullptr ? space->InverseTransformPoint(world) : world;
    };
    const auto corners = reference->GetWorldCorners();
    platform::Vec2 place = toLocal(corners[1]) + pointerOffset;
    bool fromBelow = false;
    if (space != nullptr && pointerUpSprite != nullptr) {
        // The upper edge of the hand lies (1 - pivot y) * height above its pivot. With pivot y 0,
        // height 200 and place.y 800 it is at 1000; a bob of 30 reaches 1030, which passes a room
        // running from -960 to 960, so the hand goes below the control.
        const float top = place.y + (1.0f - hand->pivot().y) * hand->rect().height;
        const platform::Rect room = space->rect();
        fromBelow = top + pointerAnimationOffset > room.y + room.height;
    }
    if (fromBelow) {
        // Measured from the bottom-left corner with the vertical offset mirrored: the default
        // offset gives 100 right and 100 down.
        place = toLocal(corners[0]) + platform::Vec2{pointerOffset.x, -pointerOffset.y};
    }
    if (platform::Image* image = pointerImage.Get()) {
        const platform::Sprite* face = fromBelow ? pointerUpSprite : pointerDownSprite;
        if (face != nullptr) {
            image->SetSprite(face);
        }
    }
    // The fingertip is the pivot: the bottom of the downward hand, the top of the upward one.
    if (pointerUpSprite != nullptr) {
        hand->SetPivot({hand->pivot().x, fromBelow ? 1.0f : 0.0f});
    }
    // The position follows the pivot, because place is where the fingertip goes, and precedes
    // StartBob, which takes the anchored y it finds as the bob's resting height.
    hand->SetLocalPosition(place);
    StartBob(fromBelow ? -pointerAnimationOffset : pointerAnimationOffset);
}

void OnboardUIHandler::StartBob(float rise) {
    platform::RectTransform* hand = pointer.Get();
    if (hand == nullptr) {
        return;
    }
    // An earlier endless bob would otherwise keep moving the same hand against the new one.
    platform::Tweens::Kill(hand);
    // The end value is absolute: from y 400 with a rise of 30 the hand swings between 400 and 430.
    // A negative rise, used below a control, swings it down and away from the control.
    platform::UiTweens::AnchorPosY(*hand, hand->anchoredPosition().y + rise,
                                   pointerAnimationDuration)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetUpdate(true);
}

void OnboardUIHandler::LockScroll(const OnboardStep& step) {
    // Comes before the early returns, so a step without a target or scroll view still frees the
    // one locked by the step before.
    RestoreScroll();
    platform::RectTransform* target = step.resolvedTarget.Get();
    if (target == nullptr) {
        return;
    }
    platform::ScrollRect* scroll = target->GetComponentInParent<platform::ScrollRect>();
    if (scroll == nullptr) {
        return;
    }
    // Remembered even when the overlay is disabled and the view stays free, so currentScrollRect()
    // being set does not mean that it is locked.
    currentScrollRect_ = platform::Handle<platform::ScrollRect>(scroll);
    const bool free = step.overlayMode == OverlayMode::Disabled;
    if (!free) {
        scroll->StopMovement();
    }
    scroll->SetEnabled(free);
}

void OnboardUIHandler::RestoreScroll() {
    if (platform::ScrollRect* scroll = currentScrollRect_.Get()) {
        scroll->SetEnabled(true);
    }
    // Once forgotten, a second call changes nothing.
    currentScrollRect_.Reset();
}

}  // namespace onboarding
