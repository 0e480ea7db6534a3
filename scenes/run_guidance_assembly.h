#pragma once

#include "platform/objects.h"
#include "platform/ui.h"
#include "run_end/run_end_panels.h"

namespace onboarding {
class OnboardGameManager;
}

namespace scenes {

/// What the run's onboarding guidance is built over.
struct RunGuidanceConfig {
    /// The HUD's rectangle: the bubbles live on it, so they hide with it.
    platform::Handle<platform::RectTransform> hud;
    /// The character, whom the mini bubble follows.
    platform::Handle<platform::GameObject> player;
    /// The pause and game-over panels with their home buttons.
    run_end::RunEndPanels runEnd;
    /// Fills the bubbles with random lines at each biome entry and on K (development only).
    bool bubbleDemo = false;
};

/// Builds the character's speech bubbles (a mini bubble over the character, a mono bubble
/// under the biome title), their manager and demo, the highlight over the game-over home
/// button, and the `OnboardGameManager` that drives them by phase. Missing parts are skipped.
platform::Handle<onboarding::OnboardGameManager> BuildRunGuidance(const RunGuidanceConfig& config);

}  // namespace scenes
