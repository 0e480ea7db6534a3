#pragma once

#include "platform/objects.h"

namespace scenes {

/// The templates of the player's effects: "Wisp", the ghost left where the character died.
void RegisterPlayerEffectTemplates();

/// Adds the summoning light (beam and two glows) under `character`.
void AddSummoningLight(platform::GameObject& character);

}  // namespace scenes
