#pragma once

#include <string_view>

#include "platform/math.h"

namespace scenes {

/// What every placeholder scene shows: a main camera clearing to `background`, and the scene's
/// name in large pixel letters in the middle of a full-screen canvas.
void BuildSceneBackdrop(std::string_view title, platform::Color background);

}  // namespace scenes
