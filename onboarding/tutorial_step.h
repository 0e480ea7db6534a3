#pragma once

#include <string>

#include "platform/objects.h"

namespace onboarding {

/// One prompt of the tutorial: the element it lights up and what it tells the player.
struct TutorialStep {
    /// Shown when the step starts and framed by the cut-out; none: the step points at
    /// nothing and nothing is blocked. The hold step's element carries the jump button.
    platform::Handle<platform::GameObject> highlightElement;
    std::string instructionMessage;
};

}  // namespace onboarding
