#pragma once

#include <string_view>

#include "core/store_data.h"

namespace onboarding {

/// Where a launch goes from the start scene, by how far the player has come.
enum class LaunchDestination { Prologue, Tutorial, Game, Menu };

/// The prologue until it was confirmed once; then the tutorial until it was finished; then the
/// first run until the menu was shown once; then the menu.
LaunchDestination ChooseLaunchDestination(const core::StoreData& data);

/// The scene a destination loads; the prologue is shown in the start scene and then hands
/// over to the tutorial, so it names "Tutorial".
std::string_view SceneOf(LaunchDestination destination);

}  // namespace onboarding
