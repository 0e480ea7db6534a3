/*
 * Plays one message as a timed fade while keeping the bubble over its target. `Initialize` sets
 * the text and the target, places the bubble and starts the sequence; `LateUpdate` then repeats
 * the placement while a target is set. The sequence ends in `Disable`, which drops the target and
 * switches the object off, and `OnDisable` kills what still runs.
 */
#include "onboarding/speech_bubble.h"

#include <utility>

namespace onboarding {

void SpeechBubble::Awake() {
    mainCamera_ = platform::Handle<platform::Camera>(platform::Camera::main());
    canvasGroup_ =
        platform::Handle<platform::CanvasGroup>(gameObject().GetComponent<platform::CanvasGroup>());
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(0.0f);
    }
}

void SpeechBubble::Initialize(std::string message, platform::Handle<platform::GameObject> target) {
    if (platform::Text* text = messageText.Get()) {
        text->SetText(std::move(message));
    }
    targetAnchor_ = std::move(target);
    if (targetAnchor_) {
        Place();
    }
    PlayShow();
}

void SpeechBubble::Disable() {
    targetAnchor_.Reset();
    gameObject().SetActive(false);
}

float SpeechBubble::alpha() const {
    const platform::CanvasGroup* group = canvasGroup_.Get();
    return group != nullptr ? group->alpha() : 0.0f;
}

void SpeechBubble::LateUpdate() {
    if (targetAnchor_) {
        Place();
    }
}

void SpeechBubble::OnDisable() {
    animationSequence_.Kill();
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        platform::Tweens::Kill(group);
    }
}

void SpeechBubble::Place() {
    platform::GameObject* target = targetAnchor_.Get();
    platform::RectTransform* bubble = bubbleRect.Get();
    platform::RectTransform* parent = parentRect.Get();
    if (target == nullptr || bubble == nullptr || parent == nullptr) {
        return;
    }
    if (!mainCamera_) {
        // The bubble may have been made before the scene's camera.
        mainCamera_ = platform::Handle<platform::Camera>(platform::Camera::main());
    }
    const platform::Camera* camera = mainCamera_.Get();
    if (camera == nullptr) {
        return;
    }
    const platform::Vec2 screen = camera->WorldToScreenPoint(target->transform().position());
    const platform::Vec2 local = parent->InverseTransformPoint(screen);
    // The anchored position is measured from the anchors' reference point, not the pivot.
    const platform::Rect area = parent->rect();
    // In a parent with x -400 and width 800, an anchor of 0.5 lies at -400 + 0.5 * 800 = 0, so a
    // local x of 100 stays 100; an anchor of 0 lies at -400, and the same point becomes 500.
    const platform::Vec2 anchor{area.x + bubble->anchorMin().x * area.width,
                                area.y + bubble->anchorMin().y * area.height};
    bubble->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}

void SpeechBubble::PlayShow() {
    // A sequence left from an earlier call would fade the same group and switch the bubble off
    // before the new message had its time.
    animationSequence_.Kill();
    platform::CanvasGroup* group = canvasGroup_.Get();
    if (group == nullptr) {
        return;
    }
    // The callback looks the bubble up when it runs instead of holding `this`, which could be gone
    // by then.
    const platform::Handle<SpeechBubble> self(this);
    animationSequence_ = platform::Sequence::Create();
    animationSequence_.AppendInterval(waitForDuration)
        .Append(platform::UiTweens::Fade(*group, 1.0f, fadeInDuration))
        .AppendInterval(displayDuration)
        .Append(platform::UiTweens::Fade(*group, 0.0f, fadeOutDuration))
        .AppendCallback([self] {
            if (SpeechBubble* bubble = self.Get()) {
                bubble->Disable();
            }
        });
    animationSequence_.SetTarget(platform::Tweens::TargetOf(*this));
    animationSequence_.Play();
}

}  // namespace onboarding
