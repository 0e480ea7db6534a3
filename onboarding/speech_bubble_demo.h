#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "onboarding/speech_bubble_manager.h"
#include "platform/objects.h"
#include "platform/subscription.h"

namespace onboarding {

/// A development aid that fills both bubbles with random lines at every biome entry and on the
/// K key. Does nothing unless `demoMode` is set (a scene switch, off in the game), so it draws
/// no random numbers in a normal run.
class SpeechBubbleDemo final : public platform::Component {
public:
    platform::Handle<SpeechBubbleManager> speechBubbleManager;
    bool demoMode = false;
    std::vector<std::string> miniBubbleTexts{
        "Wow!",  "Oops!",  "Gosh!", "Got it!", "No way!",   "Haha!", "Take that!", "Oh no!",
        "Whew!", "Yikes!", "Ugh!",  "Yeah!",   "Let's go!", "Done!", "See ya!"};
    std::vector<std::string> monoBubbleTexts{"We must reach the temple!",
                                             "I can't let them find out.",
                                             "What is this place?",
                                             "Where am I?",
                                             "This is just the beginning.",
                                             "I should have brought a weapon.",
                                             "No turning back now.",
                                             "Am I even ready for this?",
                                             "What could go wrong\u2026 right?",
                                             "I need to stay focused.",
                                             "I can't fail this time.",
                                             "The treasure is near, I can feel it!",
                                             "This journey is far from over.",
                                             "Why did I agree to this?",
                                             "One step at a time."};

    /// A uniformly random line of `lines`, or none for an empty list.
    static std::optional<std::string> PickLine(std::span<const std::string> lines);

    /// Shows a random mini and mono line (an empty list shows nothing in its bubble).
    void ShowRandomLines();

    void OnEnable() override;
    void OnDisable() override;
    /// Reads the K key.
    void Update() override;

private:
    platform::Subscription onStepIntoBiome_;
};

}  // namespace onboarding
