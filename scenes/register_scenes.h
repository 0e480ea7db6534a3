#pragma once

namespace scenes {

/// Registers the game's scenes ("Boot", the start scene; "Tutorial"; "Menu"; "Game") and the
/// object templates the start-up needs ("Bootables", and "Transition", the overlay of scene
/// changes). The app calls it once, before `core::Bootloader::Execute` and the first load.
void RegisterGameScenes();

}  // namespace scenes
