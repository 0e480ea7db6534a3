#pragma once

#include <functional>
#include <string>
#include <vector>

#include "onboarding/onboard_modes.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace onboarding {

/// One guided step of the menu: the control it points at, the message it shows, and what runs
/// when it is set up and when the player uses the control. Configured by the scene.
struct OnboardStep {
    using Action = std::function<void()>;

    std::string stepId;
    std::string message;
    OverlayMode overlayMode = OverlayMode::Visible;
    TooltipPlacement tooltipPlacement = TooltipPlacement::Bottom;
    TargetMode targetMode = TargetMode::Static;
    /// The configured element: the target itself, or the root that `targetName` starts from.
    /// Never replaced, so a step set up again finds its control afresh.
    platform::Handle<platform::RectTransform> targetElement;
    /// Slash-separated child names below `targetElement` (`Dynamic` and `Popup`).
    std::string targetName;
    std::vector<Action> onStart;
    std::vector<Action> onComplete;

    /// What the last set-up found; empty before it and when nothing was found.
    platform::Handle<platform::RectTransform> resolvedTarget;
    /// Held in memory only: a new menu scene starts every step afresh.
    bool IsCompleted = false;

    /// Runs every action of the list (an empty action is skipped).
    static void Run(const std::vector<Action>& actions);
};

}  // namespace onboarding
