#pragma once

#include <string>

#include "platform/cameras.h"
#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace onboarding {

/// One speech bubble: a text in a box that waits, fades in, stays, fades out and switches its
/// object off. With a target it follows the target's world position on screen every frame
/// (after the other updates, so it sits over where the target ended the frame); without one it
/// stays where the scene placed it. Runs on game time, so a pause holds it where it is.
class SpeechBubble final : public platform::Component {
public:
    /// The rectangle the bubble is placed in.
    platform::Handle<platform::RectTransform> parentRect;
    /// The bubble's own rectangle, moved to follow the target.
    platform::Handle<platform::RectTransform> bubbleRect;
    platform::Handle<platform::Text> messageText;
    /// Seconds before the fade-in, of the fade-in, on screen, of the fade-out.
    float waitForDuration = 1.0f;
    float fadeInDuration = 0.5f;
    float displayDuration = 2.0f;
    float fadeOutDuration = 0.5f;

    /// Sets the text, remembers `target` (may be none) and places the bubble over it at once,
    /// then plays the show from the wait. Shown again while visible, it restarts from the wait
    /// at its current alpha; the text changes at once.
    void Initialize(std::string message, platform::Handle<platform::GameObject> target = {});
    /// Forgets the target and switches the bubble's object off.
    void Disable();

    const platform::Handle<platform::GameObject>& targetAnchor() const { return targetAnchor_; }
    bool isShowing() const { return animationSequence_.IsActive(); }
    /// The bubble's opacity (0 hidden, 1 fully shown).
    float alpha() const;

    /// Takes the main camera and the group, and hides the group.
    void Awake() override;
    void LateUpdate() override;
    /// Stops the show and any fade on the group.
    void OnDisable() override;

private:
    void Place();
    void PlayShow();

    platform::Handle<platform::GameObject> targetAnchor_;
    platform::Handle<platform::Camera> mainCamera_;
    platform::Handle<platform::CanvasGroup> canvasGroup_;
    platform::Sequence animationSequence_;
};

}  // namespace onboarding
