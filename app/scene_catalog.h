#pragma once

#include <string>
#include <vector>

namespace app {

/// Registers every scene the executable can open: the game's own and the engine samples.
void RegisterAllScenes();
/// The scene a run opens when --start-scene is not given.
std::string DefaultStartScene();
/// The registered scenes that a run can open, in a stable order.
std::vector<std::string> KnownScenes();
/// Creates what lives for the whole run, then opens `startScene`.
void BootGame(const std::string& startScene);

}  // namespace app
