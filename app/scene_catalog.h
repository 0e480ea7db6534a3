#pragma once

#include <string>

namespace app {

/// Registers every scene the executable can open: the game's own and the engine samples.
void RegisterAllScenes();
/// The scene a run opens when --start-scene is not given.
std::string DefaultStartScene();
/// "A, B, C": the registered scene names, for error messages.
std::string KnownSceneList();
/// Creates what lives for the whole run, then opens `startScene`.
void BootGame(const std::string& startScene);

}  // namespace app
