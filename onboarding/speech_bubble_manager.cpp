/*
 * Switches a bubble's object on and starts its message, doing nothing when the bubble, or the mini
 * bubble's target, is missing.
 */
#include "onboarding/speech_bubble_manager.h"

#include <utility>

namespace onboarding {

void SpeechBubbleManager::Awake() {
    for (const platform::Handle<SpeechBubble>& bubble : {miniBubble, monoBubble}) {
        if (SpeechBubble* present = bubble.Get()) {
            present->gameObject().SetActive(false);
        }
    }
}

void SpeechBubbleManager::ShowMiniBubble(std::string message) {
    SpeechBubble* bubble = miniBubble.Get();
    if (bubble == nullptr || !miniBubbleTarget) {
        return;
    }
    // Has to be switched on here: a finished bubble turned its own object off, and `Initialize`
    // does not turn it on again.
    bubble->gameObject().SetActive(true);
    bubble->Initialize(std::move(message), miniBubbleTarget);
}

void SpeechBubbleManager::ShowMonoBubble(std::string message) {
    SpeechBubble* bubble = monoBubble.Get();
    if (bubble == nullptr) {
        return;
    }
    bubble->gameObject().SetActive(true);
    bubble->Initialize(std::move(message));
}

}  // namespace onboarding
