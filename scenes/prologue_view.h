#pragma once

#include "onboarding/prologue_manager.h"

namespace scenes {

/// Builds the prologue's presentation (hidden until shown) over the start scene and the
/// manager that shows it; returns the manager.
onboarding::PrologueManager& BuildPrologue();

}  // namespace scenes
