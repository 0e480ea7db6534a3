#pragma once

#include <string>

#include "onboarding/speech_bubble.h"
#include "platform/objects.h"

namespace onboarding {

/// The character's two bubbles: the mini bubble, a short exclamation that follows a target in
/// the world (the character), and the mono bubble, a line of inner monologue at a fixed place
/// on screen. A missing bubble or target makes its call do nothing.
class SpeechBubbleManager final : public platform::Component {
public:
    platform::Handle<SpeechBubble> miniBubble;
    platform::Handle<platform::GameObject> miniBubbleTarget;
    platform::Handle<SpeechBubble> monoBubble;

    /// Switches both bubbles off. At creation rather than at the first frame, so that a bubble
    /// shown on the scene's first frame stays shown.
    void Awake() override;

    void ShowMiniBubble(std::string message);
    void ShowMonoBubble(std::string message);
};

}  // namespace onboarding
