#pragma once

#include "onboarding/tutorial_manager.h"

namespace scenes {

/// Builds the "Tutorial" scene: a short strip of tiles, the run's player, camera, HUD and
/// on-screen buttons, the cut-out overlay, the instruction panel and the end button (hidden),
/// the `TutorialManager` over the shipped steps (assets/tutorial/steps.json) and its bot.
/// Returns the manager.
onboarding::TutorialManager& BuildTutorial();

}  // namespace scenes
